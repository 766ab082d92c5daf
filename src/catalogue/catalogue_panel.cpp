/*
 * Builds the catalogue's object tree in code and hands the finished parts to the inventory, the
 * spawner, the search component and the description manager. One tab index ties the pieces
 * together: a button, its list, its inventory panel and its spawner field all sit at the same
 * position in their arrays. A click passes that index to the spawner's OpenTab, and each tab
 * button then reads openTab back to choose its own colour. The spawner may be null, in which case
 * the panel is still built but the steps that fill its fields are skipped.
 */
#include "catalogue/catalogue_panel.h"

#include "catalogue/button_info.h"
#include "catalogue/catalogue_search.h"
#include "catalogue/cell.h"
#include "catalogue/description_manager.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

// The colour is polled each frame instead of being set by the click, so it stays right when a
// search or a script command changes the open tab. Without a spawner the tab takes its closed
// colour.
void CatalogueTab::Update()
{
    Image* img = background.Get();
    if (!img) return;
    bool open = Spawner::Instance && Spawner::Instance->openTab() == tab;
    img->color = open ? UiStyle::accent : Color::Bytes(246, 200, 160);
}

void CatalogueTab::Describe(TypeBuilder<CatalogueTab>& t)
{
    t.Field("tab", &CatalogueTab::tab);
    t.Field("background", &CatalogueTab::background);
}

namespace {

// Lists are 360 - 16 = 344 wide. Three cells with two gaps of 6 and padding of 6 on both sides
// need 312, while four would need 414, so a wider cell or a narrower panel can cost a column.
constexpr float kPanelWidth = 360;
constexpr Vector2 kCellSize{96, 134};
// Five tabs and four gaps of 8 take 5 * 60 + 4 * 8 = 332 of the strip's 336, so a larger tab
// overflows the row.
constexpr float kTabSize = 60;

// The name becomes part of two object names, so "Food" gives "TabFood" and "ListFood". The label
// goes into ButtonInfo::itemName, which is passed through Text::Translate and so serves as a text
// key.
struct Tab {
    const char* name;   // list and button name
    const char* icon;   // tab icon
    const char* label;  // hover text
};
// In the spawner's list order; Fluid has no tab.
const Tab kTabs[9] = {
    {"Props", "Sprites/catalogue/TabProps", "Props"},
    {"Entity", "Sprites/catalogue/TabEntity", "Living"},
    {"Energy", "Sprites/catalogue/TabEnergy", "Energy"},
    {"Weapon", "Sprites/catalogue/TabWeapon", "Weapons"},
    {"Food", "Sprites/catalogue/TabFood", "Food"},
    {"Pyrotechnics", "Sprites/catalogue/TabPyrotechnics", "Pyrotechnics"},
    {"Medicine", "Sprites/catalogue/TabMedicine", "Medicine"},
    {"Vehicle", "Sprites/catalogue/TabVehicle", "Vehicles"},
    {"Cloth", "Sprites/catalogue/TabCloth", "Clothes"},
};

// EnsureRect runs before the object is returned, which is why callers use its RectTransform
// without a null check.
GameObject* Child(GameObject* parent, const std::string& name)
{
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->layer = 5;
    EnsureRect(*go);
    return go;
}

// Uses one border width for all four sides. The image is returned so that the caller can make it a
// button's target or turn off its raycastTarget.
Image* SlicedImage(GameObject* go, const char* sprite, Color color, float border)
{
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->imageType = ImageType::Sliced;
    img->border = {border, border, border, border};
    img->color = color;
    return img;
}

// Labels are not raycast targets, so the pointer reaches the button or cell behind the text.
Text* AddLabel(GameObject* go, float size, TextAnchor align, bool bold = false)
{
    auto* t = go->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = align;
    t->bold = bold;
    t->raycastTarget = false;
    t->color = UiStyle::ink;
    return t;
}

// The cell template: background, icon, title, the "New" mark.
GameObject* MakeCellTemplate(GameObject* canvas)
{
    // Icon and title heights add up to 76 + 46 = 122 of the cell's 134, which leaves 12 for
    // margins. Change these sizes together or the two will overlap.
    GameObject* go = Child(canvas, "CellTemplate");
    go->GetComponent<RectTransform>()->sizeDelta = kCellSize;
    Image* bg = SlicedImage(go, UiStyle::panelSprite, Color::Bytes(236, 239, 243), 12);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = bg;
    auto* info = go->AddComponent<ButtonInfo>();
    go->AddComponent<FavouritePress>();
    GameObject* icon = Child(go, "Icon");
    icon->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -6}, {76, 76});
    auto* img = icon->AddComponent<Image>();
    img->raycastTarget = false;
    GameObject* title = Child(go, "Title");
    title->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 4}, {kCellSize.x - 6, 46});
    Text* t = AddLabel(title, 18, TextAnchor::MiddleCenter);  // two lines for long names
    t->minFontSize = 10;                                       // a long word or a third line shrinks instead
    t->fitHeight = true;
    GameObject* mark = Child(go, "New");
    mark->GetComponent<RectTransform>()->Place({1, 1}, {-3, -3}, {50, 24});
    SlicedImage(mark, UiStyle::buttonSprite, UiStyle::accent, 8)->raycastTarget = false;
    GameObject* markText = Child(mark, "Label");
    markText->GetComponent<RectTransform>()->Stretch();
    Text* mt = AddLabel(markText, 16, TextAnchor::MiddleCenter, true);
    mt->SetKey("New");
    mt->color = Color::white();
    mark->SetActive(false);

    // The Cell comes last because it is handed the parts made above. One Text serves as both its
    // title and its title translator.
    auto* cell = go->AddComponent<Cell>();
    cell->cellBg = bg;
    cell->cellItem = img;
    cell->button = button;
    cell->title = t;
    cell->titleTranslator = t;
    cell->infoButton = info;
    // The template stays inactive so that it is not drawn on the canvas as a stray cell.
    go->SetActive(false);
    return go;
}

// A filler has the cell's size and a fainter background (alpha 110 of 255), takes no pointer
// events and starts inactive.
GameObject* MakeFiller(Transform& panel)
{
    GameObject* go = Child(&panel.gameObject(), "Empty cell");
    go->GetComponent<RectTransform>()->sizeDelta = kCellSize;
    Image* img = SlicedImage(go, UiStyle::panelSprite, Color::Bytes(236, 239, 243, 110), 12);
    img->raycastTarget = false;
    go->SetActive(false);
    return go;
}

// An information box that follows the pointer; it never takes the pointer itself.
GameObject* MakeInfoBox(GameObject* canvas, const std::string& name, Ref<Text>& title, Ref<Text>& body)
{
    // The title and body parameters are outputs: the caller's references are set to the new
    // labels, which ButtonInfo::OnPointerEnter later fills with text.
    GameObject* box = Child(canvas, name);
    auto& rt = *box->GetComponent<RectTransform>();
    // Both anchors at one point make sizeDelta the box's actual size. ButtonInfo depends on this
    // when it sets the height to 50 or 120.
    rt.anchorMin = rt.anchorMax = {0, 0};
    // At a width of 300, a pivot of -0.08 puts the left edge 0.08 * 300 = 24 units to the right of
    // the pointer.
    rt.pivot = {-0.08f, 0.5f};  // beside the pointer, to its right
    rt.sizeDelta = {300, 120};
    SlicedImage(box, UiStyle::panelSprite, Color::white(), 16)->raycastTarget = false;
    GameObject* n = Child(box, "Name");
    n->GetComponent<RectTransform>()->Place({0, 1}, {14, -8}, {272, 32});
    title = AddLabel(n, 20, TextAnchor::MiddleLeft, true);
    GameObject* d = Child(box, "Description");
    d->GetComponent<RectTransform>()->Place({0, 1}, {14, -42}, {272, 70});
    body = AddLabel(d, 16, TextAnchor::UpperLeft);
    box->SetActive(false);
    return box;
}

}  // namespace

// Meant to run once per inventory and spawner: a second call would replace the nine panel
// references but append another 27 fillers and another set of scroll views.
GameObject* BuildCataloguePanel(Inventory& inv, Spawner* spawner)
{
    GameObject* canvas = UiFactory::Canvas("Catalogue", 10);

    GameObject* panel = UiFactory::Panel(canvas, "Panel", {0, 0.5f}, {8, 0}, {kPanelWidth, 0});
    auto& prt = *panel->GetComponent<RectTransform>();
    // The vertical anchors span the whole canvas, so the height is relative: -16 makes the panel
    // 16 shorter than the canvas, leaving 8 free above and below.
    prt.anchorMin = {0, 0};
    prt.anchorMax = {0, 1};
    prt.pivot = {0, 0.5f};
    prt.anchoredPosition = {8, 0};
    prt.sizeDelta = {kPanelWidth, -16};

    // Tabs: two rows of icon buttons.
    GameObject* tabs = Child(panel, "Tabs");
    tabs->GetComponent<RectTransform>()->Place({0, 1}, {12, -12}, {kPanelWidth - 24, 2 * kTabSize + 8});
    // Below them the search box and the favourites tab.
    const float searchTop = -(12 + 2 * kTabSize + 8 + 10);
    // Measured downwards from the panel's top edge: searchTop is -(12 + 120 + 8 + 10) = -150, and
    // the 52-high search row plus a gap of 8 puts the lists at -210.
    const float listTop = searchTop - (kTabSize - 8) - 8;

    // The order must match kTabs and the spawner assignments further down. A swapped entry would
    // put one category's cells under another category's tab.
    Ref<Transform>* panels[9] = {&inv.propsPanel,       &inv.entityPanel,   &inv.energeticPanel,
                                 &inv.weaponsPanel,     &inv.foodPanel,     &inv.pyrotechnicPanel,
                                 &inv.medicinePanel,    &inv.vehiclePanel,  &inv.clothPanel};
    GameObject* made[9] = {};
    for (int i = 0; i < 9; ++i) {
        // Five tabs to a row: i = 7 lands in column 2 of row 1, at x = 136, y = -68.
        const float x = float(i % 5) * (kTabSize + 8), y = -float(i / 5) * (kTabSize + 8);
        GameObject* b = Child(tabs, std::string("Tab") + kTabs[i].name);
        b->GetComponent<RectTransform>()->Place({0, 1}, {x, y}, {kTabSize, kTabSize});
        Image* bg = SlicedImage(b, UiStyle::buttonSprite, Color::Bytes(246, 200, 160), 16);
        auto* button = b->AddComponent<Button>();
        button->targetGraphic = bg;
        auto* mark = b->AddComponent<CatalogueTab>();
        mark->tab = i;
        mark->background = bg;
        // With no localizationTag and no description, ButtonInfo shows the translated label in the
        // low, title-only box.
        auto* info = b->AddComponent<ButtonInfo>();
        info->isTool = true;
        info->itemName = kTabs[i].label;
        GameObject* icon = Child(b, "Icon");
        icon->GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
        auto* img = icon->AddComponent<Image>();
        img->sprite = kTabs[i].icon;
        img->raycastTarget = false;
        const int tab = i;  // the spawner's list index (cloth is its ninth list)
        // The spawner is looked up at the click, not captured, so the button does nothing when no
        // spawner exists at that moment.
        button->onClick.AddListener([tab] {
            if (Spawner::Instance) Spawner::Instance->OpenTab(tab);
        });

        GameObject* list = UiFactory::ScrollView(panel, std::string("List") + kTabs[i].name, {0, 1}, {8, listTop},
                                                 {kPanelWidth - 16, 100});
        auto& lrt = *list->GetComponent<RectTransform>();
        lrt.anchorMin = {0, 0};
        lrt.anchorMax = {1, 1};
        lrt.pivot = {0, 1};
        lrt.anchoredPosition = {8, listTop};
        // Both anchors stretch, so this size is relative to the panel: -16 gives a width of 344,
        // and -210 - 8 = -218 ends the list 8 above the panel's bottom edge.
        lrt.sizeDelta = {-16, listTop - 8};
        GameObject* content = UiFactory::ScrollContent(list);
        auto* group = content->GetComponent<LayoutGroup>();
        group->kind = LayoutKind::Grid;
        group->cellSize = kCellSize;
        group->spacing = 6;
        group->padding = {6, 6, 6, 6};
        *panels[i] = &content->transform();
        // Fillers of all nine grids go into the one emptyCells list, three in a row for each tab,
        // in tab order.
        for (int k = 0; k < kFillerCellsPerGrid; ++k) inv.emptyCells.emplace_back(MakeFiller(content->transform()));
        if (spawner) spawner->scrollbar.emplace_back(list->GetComponent<ScrollRect>());
        made[i] = list;
    }
    // Same geometry and grid as the category lists, but without fillers or an inventory panel,
    // because CatalogueSearch clears and refills these grids itself. The list starts closed.
    auto makeList = [&](const std::string& name) {
        GameObject* list = UiFactory::ScrollView(panel, name, {0, 1}, {8, listTop}, {kPanelWidth - 16, 100});
        auto& lrt = *list->GetComponent<RectTransform>();
        lrt.anchorMin = {0, 0};
        lrt.anchorMax = {1, 1};
        lrt.pivot = {0, 1};
        lrt.anchoredPosition = {8, listTop};
        lrt.sizeDelta = {-16, listTop - 8};
        GameObject* content = UiFactory::ScrollContent(list);
        auto* group = content->GetComponent<LayoutGroup>();
        group->kind = LayoutKind::Grid;
        group->cellSize = kCellSize;
        group->spacing = 6;
        group->padding = {6, 6, 6, 6};
        if (spawner) spawner->scrollbar.emplace_back(list->GetComponent<ScrollRect>());
        list->SetActive(false);
        return list;
    };
    // The order of these two calls fixes the order of the spawner's scrollbar entries: the nine
    // categories, then favourites, then search.
    GameObject* favourites = makeList("ListFavourites");
    GameObject* found = makeList("ListSearch");
    // CatalogueSearch::Start attaches its listener to the input field, so the field has to be
    // assigned before Start runs.
    auto* search = panel->AddComponent<CatalogueSearch>();
    search->favouritesPanel = &UiFactory::ScrollContent(favourites)->transform();
    search->searchPanel = &UiFactory::ScrollContent(found)->transform();
    GameObject* field = UiFactory::InputField(panel, "Search", "Search", {0, 1}, {12, searchTop},
                                              {kPanelWidth - 24 - kTabSize - 8, kTabSize - 8});
    field->GetComponent<RectTransform>()->pivot = {0, 1};
    search->input = field->GetComponent<InputField>();
    // The placeholder gets a translation key only when it is a Text; for another kind of graphic
    // the cast gives null and the step is skipped.
    if (auto* t = dynamic_cast<Text*>(search->input->placeholder.Get())) t->SetKey("Search");
    {
        GameObject* b = Child(panel, "TabFavourites");
        b->GetComponent<RectTransform>()->Place({1, 1}, {-12, searchTop}, {kTabSize, kTabSize - 8});
        // The search box is 360 - 24 - 60 - 8 = 268 wide, so with a gap of 8 and this 60-wide
        // button the row fills the same 336 as the tab strip.
        b->GetComponent<RectTransform>()->pivot = {1, 1};
        Image* bg = SlicedImage(b, UiStyle::buttonSprite, Color::Bytes(246, 200, 160), 16);
        auto* button = b->AddComponent<Button>();
        button->targetGraphic = bg;
        auto* mark = b->AddComponent<CatalogueTab>();
        mark->tab = CatalogueSearch::kFavouritesTab;
        mark->background = bg;
        auto* info = b->AddComponent<ButtonInfo>();
        info->isTool = true;
        info->itemName = "Favourites";
        GameObject* icon = Child(b, "Icon");
        icon->GetComponent<RectTransform>()->Stretch(10, 6, 10, 6);
        auto* img = icon->AddComponent<Image>();
        img->sprite = "Sprites/catalogue/TabFavourites";
        img->raycastTarget = false;
        button->onClick.AddListener([] {
            if (Spawner::Instance) Spawner::Instance->OpenTab(CatalogueSearch::kFavouritesTab);
        });
    }
    if (spawner) {
        spawner->favouritesList = favourites;
        spawner->searchList = found;
        spawner->itemList = made[0];
        spawner->entityList = made[1];
        spawner->energeticList = made[2];
        spawner->weaponList = made[3];
        spawner->foodList = made[4];
        spawner->pyrotechnicList = made[5];
        spawner->medicineList = made[6];
        spawner->vehicleList = made[7];
        spawner->clothList = made[8];
        // Starts at 1 so that the first list, Props, stays visible.
        for (int i = 1; i < 9; ++i) made[i]->SetActive(false);
    }

    // A template that the inventory already has is kept.
    if (!inv.cell) inv.cell = MakeCellTemplate(canvas);

    // The description bar, along the top of the world view.
    GameObject* bar = UiFactory::Panel(canvas, "DescriptionBar", {0.5f, 1}, {kPanelWidth / 2, -10}, {640, 46});
    auto& brt = *bar->GetComponent<RectTransform>();
    brt.pivot = {0.5f, 1};
    // Moved right of the canvas centre by half the panel width, 180, so that the bar sits roughly
    // centred over the area the panel leaves free.
    brt.anchoredPosition = {kPanelWidth / 2, -10};
    if (auto* img = bar->GetComponent<Image>()) img->raycastTarget = false;
    GameObject* barText = Child(bar, "Text");
    barText->GetComponent<RectTransform>()->Stretch(16, 2, 16, 2);
    Text* bt = AddLabel(barText, 19, TextAnchor::MiddleCenter);
    bt->wrap = false;
    // A description manager that already exists is reused, and just its empty fields are filled,
    // so a text or bar assigned elsewhere is kept.
    DescriptionManager* dm = DescriptionManager::Instance;
    if (!dm) dm = bar->AddComponent<DescriptionManager>();
    if (!dm->text) dm->text = bt;
    if (!dm->bar) dm->bar = bar;
    dm->HideDescription();

    // Without a spawner there are no boxes to show, and ButtonInfo::OnPointerEnter returns early.
    if (spawner) {
        spawner->infoCell = MakeInfoBox(canvas, "ItemInfo", spawner->itemName, spawner->itemDescription);
        spawner->toolInfoCell = MakeInfoBox(canvas, "ToolInfo", spawner->toolName, spawner->toolDescription);
    }
    return canvas;
}

}  // namespace plinthar
