/*
 * Shows tutorials in two forms: single pictures that freeze the time scale while open, and a
 * window of text pages the player steps through. Both managers publish themselves in Awake and
 * build their own interface there when the scene supplies no window. A picture opens once per
 * index, since a PlayerPrefs key records it until the tutorials are reset. Closing an open page
 * window can hand over to a picture, which is the one point where the two meet.
 */
#include "campaign/tutorials.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {
constexpr const char* kLanguageKey = "Language";  // 0 English, 1 Russian

// Does nothing for a null button, so callers can pass a builder's result straight in.
void OnClick(plinthar::Button* b, std::function<void()> f)
{
    if (b) b->onClick.AddListener(std::move(f));
}
}  // namespace

void Tutorial::Describe(TypeBuilder<Tutorial>& t)
{
    t.Field("engImage", &Tutorial::engImage);
    t.Field("ruImage", &Tutorial::ruImage);
}

// ---- TutorialManager -------------------------------------------------------------------

void TutorialManager::Awake()
{
    // Published before the interface is built; OnDestroy withdraws the same pointer.
    Instance.Publish(this);
    if (!tutorialWindow) BuildInterface();
    // Applies to a window from the scene as well as a built one, so either kind starts hidden.
    if (tutorialWindow) tutorialWindow->SetActive(false);
}

void TutorialManager::OnDestroy() { Instance.Withdraw(this); }

void TutorialManager::BuildInterface()
{
    using UiFactory::KeyedButton;
    using UiFactory::KeyedLabel;
    using UiFactory::Label;
    using UiFactory::Panel;
    GameObject* canvas = UiFactory::Canvas("Tutorials", 20);
    GameObject* panel = Panel(canvas, "TutorialPanel", {0.5f, 0.5f}, {0, 0}, {760, 520});
    GameObject* picture = GameObject::Create("Picture", &panel->transform());
    picture->layer = 5;
    RectTransform& rect = EnsureRect(*picture);
    rect.sizeDelta = {720, 400};
    rect.anchoredPosition = {0, 30};
    tutorialImage = picture->AddComponent<Image>();
    tutorialImage->preserveAspect = true;
    tutorialImage->raycastTarget = false;
    // The handler keeps a Ref rather than a bare this, and tests it on every click before calling
    // the manager.
    Ref<TutorialManager> self = this;
    OnClick(KeyedButton(panel, "Close", "Got it", {0.5f, 0}, {0, 40}, {200, 52}), [self] {
        if (self) self->CloseTutorial();
    });
    tutorialWindow = panel;
}

// Shows picture `id` the first time it is asked for and stops time until CloseTutorial. An index
// outside the list is logged and changes nothing.
void TutorialManager::OpenTutorial(int id)
{
    // The negative test comes first, so the cast to size_t only ever sees zero or more.
    if (id < 0 || size_t(id) >= tutorials.size()) {
        Log::Error("Tutorial #" + std::to_string(id) + " is missing");
        return;
    }
    const std::string key = prefsName + std::to_string(id);
    // Leaves before the time scale is touched: a tutorial already seen must not pause the game, as
    // no window would be there to resume it.
    if (PlayerPrefs::HasKey(key)) return;
    // Must be read before the scale is set to 0; CloseTutorial puts this value back, so a game
    // running at 0.5 resumes at 0.5.
    lastTime = Time::timeScale();
    Time::SetTimeScale(0);
    const int lang = PlayerPrefs::GetInt(kLanguageKey, 0);
    if (tutorialImage) {
        // A language value other than 0 or 1 leaves the sprite as it was.
        if (lang == 0) tutorialImage->sprite = tutorials[size_t(id)].engImage;
        else if (lang == 1) tutorialImage->sprite = tutorials[size_t(id)].ruImage;
    }
    if (tutorialWindow) tutorialWindow->SetActive(true);
    shown = id;
    // Recorded on opening, not on closing, so a tutorial counts as seen even if the player never
    // dismisses it.
    PlayerPrefs::SetInt(key, 1);
}

void TutorialManager::CloseTutorial()
{
    if (tutorialImage) tutorialImage->sprite.clear();
    if (tutorialWindow) tutorialWindow->SetActive(false);
    if (shown < 0) return;  // nothing was open: the time stays as it is
    // Back to "nothing open", so a second close returns early and cannot overwrite a time scale
    // set since.
    shown = -1;
    Time::SetTimeScale(lastTime);
}

void TutorialManager::ResetTutorials()
{
    // Keys must be formed exactly as in OpenTutorial: prefix plus index, so three tutorials clear
    // the prefix followed by 0, 1 and 2.
    for (size_t i = 0; i < tutorials.size(); ++i) PlayerPrefs::DeleteKey(prefsName + std::to_string(i));
}

void TutorialManager::Describe(TypeBuilder<TutorialManager>& t)
{
    t.Field("tutorials", &TutorialManager::tutorials);
    t.Field("tutorialWindow", &TutorialManager::tutorialWindow);
    t.Field("tutorialImage", &TutorialManager::tutorialImage);
    t.Field("prefsName", &TutorialManager::prefsName);
    t.Field("lastTime", &TutorialManager::lastTime);
    t.Field("shown", &TutorialManager::shown);
    t.Operation("CloseTutorial", &TutorialManager::CloseTutorial);
    t.Operation("ResetTutorials", &TutorialManager::ResetTutorials);
    t.Operation("OpenFirstTutorial", &TutorialManager::OpenFirstTutorial);
}

// ---- TutorialWindow --------------------------------------------------------------------

void TutorialWindow::Awake()
{
    Instance.Publish(this);
    // Done in Awake so that the window, pages and buttons exist when Start hides them and selects
    // the first page.
    if (!tutorialWindow) BuildInterface();
}

void TutorialWindow::OnDestroy() { Instance.Withdraw(this); }

void TutorialWindow::BuildInterface()
{
    using UiFactory::KeyedButton;
    using UiFactory::KeyedLabel;
    using UiFactory::Label;
    using UiFactory::Panel;
    GameObject* canvas = UiFactory::Canvas("TutorialWindowUI", 19);
    GameObject* shade = Panel(canvas, "Block", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    if (auto* img = shade->GetComponent<Image>()) img->color = UiStyle::shade;
    block = shade;
    GameObject* window = Panel(canvas, "Window", {0.5f, 0.5f}, {0, 0}, {640, 340});
    GameObject* box = GameObject::Create("Pages", &window->transform());
    box->layer = 5;
    EnsureRect(*box);
    for (size_t i = 0; i < pageKeys.size(); ++i) {
        Text* page = KeyedLabel(box, "Page" + std::to_string(i), pageKeys[i], {0.5f, 0.5f}, {0, 30}, {580, 220});
        // Pages are added in pageKeys order, which is the order Next and Back follow.
        pages.push_back(&page->gameObject());
    }
    Ref<TutorialWindow> self = this;
    plinthar::Button* prev = KeyedButton(window, "Prev", "Back", {0, 0}, {100, 40}, {150, 50});
    plinthar::Button* next = KeyedButton(window, "Next", "Next", {1, 0}, {-100, 40}, {150, 50});
    // Shares its position with Next; ShowPage keeps just one of the two active.
    plinthar::Button* close = KeyedButton(window, "Close", "Let's go", {1, 0}, {-100, 40}, {150, 50});
    OnClick(prev, [self] {
        if (self) self->PrevMap();
    });
    OnClick(next, [self] {
        if (self) self->NextMap();
    });
    OnClick(close, [self] {
        if (self) self->CloseTutorial();
    });
    prevButton = &prev->gameObject();
    nextButton = &next->gameObject();
    closeButton = &close->gameObject();
    tutorialWindow = window;
}

void TutorialWindow::Start()
{
    if (block) block->SetActive(false);
    if (tutorialWindow) tutorialWindow->SetActive(false);
    currentIndex_ = 0;
    ShowPage();
}

// Brings pages and buttons in line with currentIndex_, so it has to run after each change of the
// index. With three pages, index 0 shows Next, index 1 Back and Next, index 2 Back and Close.
void TutorialWindow::ShowPage()
{
    const int n = int(pages.size());
    for (int i = 0; i < n; ++i)
        if (GameObject* p = pages[size_t(i)].Get()) p->SetActive(i == currentIndex_);
    // With one page or none, both flags are true and only Close remains.
    const bool first = currentIndex_ == 0, last = currentIndex_ >= n - 1;
    if (prevButton) prevButton->SetActive(!first);
    if (nextButton) nextButton->SetActive(!last);
    if (closeButton) closeButton->SetActive(last);
}

void TutorialWindow::NextMap()
{
    // The cast to int matters: with no pages the limit is -1 and the index stays 0, whereas an
    // unsigned size minus one would wrap to a huge number.
    if (currentIndex_ < int(pages.size()) - 1) ++currentIndex_;
    ShowPage();
}

void TutorialWindow::PrevMap()
{
    if (currentIndex_ > 0) --currentIndex_;
    ShowPage();
}

// Opens at the page currentIndex_ already points to, which Start and CloseTutorial leave at the
// first. Unlike the picture tutorials, it does not stop time.
void TutorialWindow::OpenTutorial()
{
    if (pages.empty()) return;
    if (block) block->SetActive(true);
    if (tutorialWindow) tutorialWindow->SetActive(true);
}

void TutorialWindow::CloseTutorial()
{
    // Read before the window is hidden below, otherwise it would always be false and the follow-up
    // tutorial would never open.
    const bool wasOpen = tutorialWindow && tutorialWindow->activeSelf();
    if (block) block->SetActive(false);
    if (tutorialWindow) tutorialWindow->SetActive(false);
    currentIndex_ = 0;
    ShowPage();
    // A negative thenTutorial means no follow-up. The manager still applies its own checks, so a
    // picture already seen stays closed.
    if (wasOpen && thenTutorial >= 0)
        if (TutorialManager* m = TutorialManager::Instance) m->OpenTutorial(thenTutorial);
}

void TutorialWindow::Describe(TypeBuilder<TutorialWindow>& t)
{
    t.Field("block", &TutorialWindow::block);
    t.Field("tutorialWindow", &TutorialWindow::tutorialWindow);
    t.Field("nextButton", &TutorialWindow::nextButton);
    t.Field("prevButton", &TutorialWindow::prevButton);
    t.Field("closeButton", &TutorialWindow::closeButton);
    t.Field("pages", &TutorialWindow::pages);
    t.Field("pageKeys", &TutorialWindow::pageKeys);
    t.Field("thenTutorial", &TutorialWindow::thenTutorial);
    t.Operation("OpenTutorial", &TutorialWindow::OpenTutorial);
    t.Operation("CloseTutorial", &TutorialWindow::CloseTutorial);
    t.Operation("NextMap", &TutorialWindow::NextMap);
    t.Operation("PrevMap", &TutorialWindow::PrevMap);
}

void RegisterTutorialTypes()
{
    Registry::Register<Tutorial>("Tutorial");
    Registry::Register<TutorialManager>("TutorialManager");
    Registry::Register<TutorialWindow>("TutorialWindow");
}

}  // namespace plinthar
