/*
 * Builds the advertising part of a scene in code each time a scene loads: the manager object if
 * none exists yet, then, where a Spawner exists, the ability tab with its list, the countdown
 * panel and the placement warning. The pieces are wired to each other here: the tab opens the
 * list, the meteorite button opens the countdown panel, and both the panel and the watch button
 * hand tries back to that same button. InstallAdsScenes hooks this to scene loading, and the
 * manager has to be created before the warning label, which watches it.
 */
#include "ads/ads_types.h"

#include "ads/advertising.h"
#include "catalogue/button_info.h"
#include "catalogue/catalogue_panel.h"
#include "catalogue/spawner.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/templates.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// EnsureRect runs on every child made here, which is why callers use its RectTransform without
// testing for null.
GameObject* Child(GameObject* parent, const std::string& name)
{
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->layer = 5;
    EnsureRect(*go);
    return go;
}

// Labels ignore raycasts so that a press on the text reaches the button beneath it. The ink colour
// is only a default; callers that need another set it on the returned text.
Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size, float fontSize,
            bool bold = false)
{
    GameObject* go = Child(parent, name);
    go->GetComponent<RectTransform>()->Place(anchor, at, size);
    auto* t = go->AddComponent<Text>();
    t->fontSize = fontSize;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    t->wrap = false;
    t->minFontSize = 12;
    t->color = UiStyle::ink;
    return t;
}

// The ability tab beside the catalogue's category tabs, its list, and the countdown panel.
void BuildAbilityTab(Spawner& spawner)
{
    GameObject* list0 = spawner.itemList.Get();
    // abilityList is filled in further down, so a second call for the same spawner stops here
    // instead of building a second tab.
    if (!list0 || spawner.abilityList) return;
    Transform* panelT = list0->transform().parent();
    Transform* tabsT = panelT ? panelT->Find("Tabs") : nullptr;
    if (!panelT || !tabsT) return;
    GameObject* panel = &panelT->gameObject();
    GameObject* canvas = panelT->parent() ? &panelT->parent()->gameObject() : panel;

    // The tenth tab: the second row's last place.
    GameObject* tab = Child(&tabsT->gameObject(), "TabAbility");
    // Tabs are 60 wide on a 68 pitch, which leaves 8 between them. Column 4 of row 1 gives x = 4 *
    // 68 = 272 and y = -68.
    tab->GetComponent<RectTransform>()->Place({0, 1}, {4 * 68.f, -68.f}, {60, 60});
    auto* bg = tab->AddComponent<Image>();
    bg->sprite = UiStyle::buttonSprite;
    bg->imageType = ImageType::Sliced;
    bg->border = {16, 16, 16, 16};
    bg->color = Color::Bytes(246, 200, 160);
    auto* tabButton = tab->AddComponent<Button>();
    tabButton->targetGraphic = bg;
    auto* mark = tab->AddComponent<CatalogueTab>();
    // Must be the same number that the click handler passes to OpenTab.
    mark->tab = 9;
    mark->background = bg;
    auto* info = tab->AddComponent<ButtonInfo>();
    info->isTool = true;
    info->itemName = "Abilities";
    GameObject* icon = Child(tab, "Icon");
    icon->GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    auto* img = icon->AddComponent<Image>();
    img->sprite = "Sprites/effects/Meteorite";
    img->raycastTarget = false;
    // The spawner is looked up at the click and not captured, so the handler holds no reference
    // that could outlive it.
    tabButton->onClick.AddListener([] {
        if (Spawner::Instance) Spawner::Instance->OpenTab(9);
    });

    // The list: the meteorite button and the rewarded advertisement under it.
    GameObject* list = Child(panel, "ListAbility");
    // Copies the placement of the first list, so the ability list covers the same area of the
    // panel when its tab is opened.
    const RectTransform& from = *list0->GetComponent<RectTransform>();
    RectTransform& lrt = *list->GetComponent<RectTransform>();
    lrt.anchorMin = from.anchorMin;
    lrt.anchorMax = from.anchorMax;
    lrt.pivot = from.pivot;
    lrt.anchoredPosition = from.anchoredPosition;
    lrt.sizeDelta = from.sizeDelta;
    GameObject* meteor = UiFactory::Button(list, "MeteoriteButton", "", {0.5f, 1}, {0, -12}, {300, 120});
    // The button's own label is hidden because the name, tries and cooldown texts below take its
    // place.
    if (Transform* l = meteor->transform().Find("Label")) l->gameObject().SetActive(false);
    auto* ability = meteor->AddComponent<RewardAdButton>();
    ability->rewardTemplate = Templates::Find("Meteorite");
    ability->_adButton = meteor->GetComponent<Button>();
    GameObject* pic = Child(meteor, "Icon");
    pic->GetComponent<RectTransform>()->Place({0, 0.5f}, {12, 0}, {88, 88});
    auto* picImg = pic->AddComponent<Image>();
    picImg->sprite = "Sprites/effects/Meteorite";
    picImg->raycastTarget = false;
    ability->_nameText = Label(meteor, "Name", {0, 1}, {110, -10}, {180, 40}, 24, true);
    ability->_nameText->SetKey(ability->_nameString);
    ability->_nameText->color = Color::white();
    ability->_tryText = Label(meteor, "Tries", {0, 0}, {110, 10}, {80, 40}, 26, true);
    ability->_tryText->color = Color::white();
    ability->_cdText = Label(meteor, "Cooldown", {1, 0}, {-10, 10}, {80, 40}, 22);
    ability->_cdText->color = Color::white();
    // Starts with no tries. It has to follow the creation of _tryText, since SetTryCount also
    // writes that label.
    ability->SetTryCount(0);
    // The text says five whatever the setting is, while the number granted is RewardAdButton's
    // _maxTry; change the two together.
    Button* watch = UiFactory::KeyedButton(list, "WatchAd", "Watch an ad for five tries", {0.5f, 1}, {0, -146}, {300, 56});
    auto* rewarded = watch->gameObject().AddComponent<GoogleReward>();
    rewarded->_adButton = ability;
    // The handler keeps a Ref and tests it, so a click after the component is gone does nothing.
    Ref<GoogleReward> r = rewarded;
    watch->onClick.AddListener([r] {
        if (r) r->ShowRewardedInterstitialAd();
    });
    list->SetActive(false);
    spawner.abilityList = list;

    // The countdown panel over the world view.
    GameObject* adPanel = UiFactory::Panel(canvas, "ADPanel", {0.5f, 0.5f}, {0, 0}, {460, 150});
    auto* countdown = adPanel->AddComponent<ADPanel>();
    countdown->_timerText = Label(adPanel, "Timer", {0.5f, 0.5f}, {0, 0}, {420, 60}, 28, true);
    countdown->_googleAbils = adPanel->AddComponent<GoogleAbils>();
    countdown->_adButton = ability;
    // Stays hidden until RewardAdButton::ClickOnButton activates it. Activation is what starts the
    // countdown, so it must not be left active here.
    adPanel->SetActive(false);
    ability->_adPanel = adPanel;

    // How many placements are left before the next advertisement, when few are.
    GameObject* warning = Child(canvas, "AdWarning");
    warning->GetComponent<RectTransform>()->Place({1, 1}, {-16, -70}, {260, 40});
    auto* w = warning->AddComponent<TextWarningAD>();
    w->_Text = Label(warning, "Text", {0, 0.5f}, {90, 0}, {200, 36}, 18);
    w->_Count_Text = Label(warning, "Count", {1, 0.5f}, {-20, 0}, {56, 36}, 24, true);
}

}  // namespace

void AddAdvertisingToScene()
{
    // The managers keep their object across scene loads, so later scenes find Instance set and
    // skip this. It comes before the tab because TextWarningAD stops watching for good when it
    // finds no manager.
    if (!AdvertisementManager::Instance) {
        GameObject* go = GameObject::Create("Advertising");
        go->AddComponent<AdvertisementManager>();
        go->AddComponent<AdmobManager>();
    }
    if (Spawner* spawner = Spawner::Instance) BuildAbilityTab(*spawner);
}

void RegisterAdsTypes()
{
    Registry::Register<AdmobManager>("AdmobManager");
    Registry::Register<AdvertisementManager>("AdvertisementManager");
    Registry::Register<GoogleAbils>("GoogleAbils");
    Registry::Register<GoogleReward>("GoogleReward");
    Registry::Register<RewardAdButton>("RewardAdButton");
    Registry::Register<ADPanel>("ADPanel");
    Registry::Register<TextWarningAD>("TextWarningAD");
}

void InstallAdsScenes()
{
    // Each OnSceneLoaded call adds a handler; without the flag a repeated install would run the
    // scene setup more than once per load.
    static bool installed = false;
    if (installed) return;
    installed = true;
    SceneManager::OnSceneLoaded([](const std::string&) { AddAdvertisingToScene(); });
}

}  // namespace plinthar
