/*
 * Builds the panels for advertisements and file picking, and a demo scene that uses both. The
 * Install functions hand pairs of open and close callbacks to MobileAds and FilePicker. Each panel
 * is a canvas remembered in a Ref; opening it again destroys the old canvas and builds a new one.
 * The buttons only report to the service or callback behind them, and the canvas is taken down by
 * CloseAd or CloseBrowser.
 */
#include "platform/services/service_panels.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/game_object.h"
#include "platform/services/ads.h"
#include "platform/services/file_picker.h"
#include "platform/services/files.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// The browser uses one less, which ranks the advertisement above it when both are open.
constexpr int kTopOrder = 1000;  // above every game canvas

GameObject* Shade(GameObject* canvas)
{
    // Covers the whole screen so that nothing behind the panel can be touched.
    GameObject* shade = GameObject::Create("Shade", &canvas->transform());
    shade->layer = 5;
    EnsureRect(*shade).Stretch();
    shade->AddComponent<Image>()->color = UiStyle::shade;
    return shade;
}

// Does nothing for an object without a Button.
void OnClick(GameObject* buttonObject, std::function<void()> f)
{
    if (auto* b = buttonObject->GetComponent<Button>()) b->onClick.AddListener(std::move(f));
}

// ---- advertisement placeholder

Ref<GameObject> g_adCanvas;

void OpenAd(const std::string& adUnitId, std::function<void()> close)
{
    if (auto* old = g_adCanvas.Get()) Destroy(old);
    GameObject* canvas = UiFactory::Canvas("AdPlaceholder", kTopOrder);
    g_adCanvas = canvas;
    Shade(canvas);
    GameObject* panel = UiFactory::Panel(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {720, 420});
    GameObject* title = UiFactory::Label(panel, "Title", "Advertisement", {0, 1}, {40, -30}, {640, 50}, UiStyle::titleSize);
    title->GetComponent<Text>()->bold = true;
    title->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;  // over the middle of the window
    UiFactory::Label(panel, "Unit", "Ad unit: " + adUnitId, {0, 1}, {40, -110}, {640, 40});
    UiFactory::Label(panel, "Note", "A stand-in for the advertisement the mobile game shows here.", {0, 1}, {40, -170},
                     {640, 80});
    GameObject* closeButton = UiFactory::Button(panel, "Close", "Close", {1, 0}, {-40, 40}, {200, UiStyle::controlHeight + 8});
    closeButton->GetComponent<RectTransform>()->pivot = {1, 0};
    // The button runs only the callback it was given; it does not destroy the canvas itself.
    OnClick(closeButton, std::move(close));
}

void CloseAd()
{
    // Get gives null when there is no canvas, so closing twice does no harm.
    if (auto* c = g_adCanvas.Get()) Destroy(c);
    g_adCanvas.Reset();
}

// ---- file browser

struct Browser {
    Ref<GameObject> canvas;
    // Outlives the canvas: CloseBrowser leaves it alone, so the next request opens where the last
    // one ended.
    std::string folder;
    std::string mime;
};

Browser& B()
{
    static Browser b;
    return b;
}

// Tries the remembered folder if it still exists, then Pictures under HOME, then HOME itself, and
// the data folder when HOME is unset or empty.
std::string StartFolder()
{
    if (!B().folder.empty() && Files::FolderExists(B().folder)) return B().folder;
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string pictures = Files::Join(home, "Pictures");
        return Files::FolderExists(pictures) ? pictures : std::string(home);
    }
    return DataFolder();
}

void ShowFolder(const std::string& folder);

// The name is the object's name in the tree, the text is what the player sees: a folder "Music" is
// named "Music" and shown as "Music/".
void Row(GameObject* content, const std::string& name, const std::string& text, std::function<void()> onClick)
{
    GameObject* row = UiFactory::Button(content, name, text, {0, 1}, {0, 0}, {0, UiStyle::controlHeight});
    if (auto* label = row->transform().Find("Label")) {
        if (auto* t = label->gameObject().GetComponent<Text>()) t->alignment = TextAnchor::MiddleLeft;
    }
    OnClick(row, std::move(onClick));
}

// Rebuilds the whole browser for one folder. Going up or into a sub-folder calls it again, so no
// row has to be updated in place.
void ShowFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    Browser& b = B();
    b.folder = folder;
    if (auto* old = b.canvas.Get()) Destroy(old);
    GameObject* canvas = UiFactory::Canvas("FileBrowser", kTopOrder - 1);
    b.canvas = canvas;
    Shade(canvas);
    GameObject* panel = UiFactory::Panel(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 640});
    GameObject* title = UiFactory::Label(panel, "Title", "Choose a file", {0, 1}, {40, -24}, {820, 50}, UiStyle::titleSize);
    title->GetComponent<Text>()->bold = true;
    title->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;  // over the middle of the window
    UiFactory::Label(panel, "Folder", folder, {0, 1}, {40, -80}, {820, 36}, UiStyle::fontSize * 0.8f);
    GameObject* list = UiFactory::ScrollView(panel, "List", {0, 1}, {40, -126}, {820, 420});
    GameObject* content = UiFactory::ScrollContent(list);

    fs::path here(folder);
    // The root is its own parent and gets no ".." row, nor does a bare relative name, which has no
    // parent. From "/home/Pictures" the row leads to "/home".
    if (here.has_parent_path() && here.parent_path() != here)
        Row(content, "..", ".. (up)", [parent = here.parent_path().string()] { ShowFolder(parent); });
    for (const FileBrowserEntry& e : ListForBrowser(folder, b.mime)) {
        // The row callbacks capture their own copy of the path because they run long after this
        // loop has ended.
        std::string path = Files::Join(folder, e.name);
        if (e.folder) Row(content, e.name, e.name + "/", [path] { ShowFolder(path); });
        else Row(content, e.name, e.name, [path] { FilePicker::Choose(path); });
    }
    GameObject* cancel = UiFactory::Button(panel, "Cancel", "Cancel", {1, 0}, {-40, 30}, {200, UiStyle::controlHeight + 8});
    cancel->GetComponent<RectTransform>()->pivot = {1, 0};
    OnClick(cancel, [] { FilePicker::Cancel(); });
}

void CloseBrowser()
{
    if (auto* c = B().canvas.Get()) Destroy(c);
    B().canvas.Reset();
}

}  // namespace

void InstallAdPlaceholderPanel() { MobileAds::SetPresenter({OpenAd, CloseAd}); }

void InstallFileBrowserPanel()
{
    FilePicker::SetBrowser({[](const std::string& mime) {
                                // Stored before ShowFolder runs, which reads it to choose the
                                // files to list.
                                B().mime = mime;
                                ShowFolder(StartFolder());
                            },
                            CloseBrowser});
}

// Takes effect the next time the browser opens; one that is already open stays where it is. If the
// folder does not exist by then, StartFolder falls back to its other choices.
void SetFileBrowserFolder(const std::string& folder) { B().folder = folder; }

namespace {

// Drives the sample scene: one interstitial kept loaded, one picker button.
class ServicePanelsDemo final : public Component {
public:
    // Set by BuildServicePanelsDemo only after the component has been added, so Show checks it
    // before use.
    Ref<Text> result;
    // Created in Start, which has to run before ShowAd.
    std::unique_ptr<InterstitialAd> ad;

    void Start() override
    {
        MobileAds::Initialize();
        ad = std::make_unique<InterstitialAd>("demo-interstitial");
        // The callbacks are set before the first LoadAd so that an early result finds them in
        // place. A failed load is only reported here; the next ShowAd starts another.
        ad->OnAdFailedToLoad = [this](const std::string& e) { Show("No advertisement: " + e); };
        ad->OnAdClosed = [this] {
            Show("Advertisement closed");
            // Loads the next one at once, so that it can be ready for the next click.
            ad->LoadAd();
        };
        ad->LoadAd();
    }
    void ShowAd()
    {
        if (!ad->IsLoaded()) {
            Show("The advertisement is still loading");
            ad->LoadAd();
            return;
        }
        ad->Show();
    }
    void Pick()
    {
        // Passed along with the callback, which holds a bare this, so that the picker can tell
        // which component the request belongs to.
        Ref<Component> self(this);
        FilePicker::Pick("image/*", [this](const std::string& path) {
            // An empty path means the player cancelled. Otherwise only the file name is shown:
            // "/home/Pictures/cat.png" gives "Picked: cat.png".
            Show(path.empty() ? "Cancelled" : "Picked: " + std::filesystem::path(path).filename().string());
        }, self);
    }
    void Show(const std::string& text)
    {
        if (auto* t = result.Get()) t->text = text;
    }
};

}  // namespace

void BuildServicePanelsDemo()
{
    GameObject* canvas = UiFactory::Canvas("Demo");
    GameObject* panel = UiFactory::Panel(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {640, 360});
    auto* demo = panel->AddComponent<ServicePanelsDemo>();
    GameObject* title = UiFactory::Label(panel, "Title", "Services", {0, 1}, {40, -24}, {560, 50}, UiStyle::titleSize);
    title->GetComponent<Text>()->bold = true;
    title->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;  // over the middle of the window
    GameObject* showAd = UiFactory::Button(panel, "ShowAd", "Show advertisement", {0, 1}, {40, -100}, {270, 56});
    // The buttons hold a bare pointer to demo, which sits on the panel that is also their parent.
    OnClick(showAd, [demo] { demo->ShowAd(); });
    GameObject* pick = UiFactory::Button(panel, "Pick", "Pick a picture", {0, 1}, {330, -100}, {270, 56});
    OnClick(pick, [demo] { demo->Pick(); });
    demo->result = UiFactory::Label(panel, "Result", "", {0, 1}, {40, -190}, {560, 48})->GetComponent<Text>();
}

}  // namespace plinthar
