/*
 * Builds the in-game HUD in code when the object wakes: tool bar, time bar, panels, dialogues and
 * pause menu, spread over separate canvases. Build first settles one button size from the screen,
 * and the builder methods then lay everything out from it. Each builder hands the objects it made
 * to the controller components on the same game object (UIManager, TimeManager, Pause,
 * DialogueSystem and others), which drive them from then on. Button handlers capture Ref handles
 * and test them on each click, so an absent controller makes a click do nothing. Afterwards Update
 * keeps the cable ring, the dialogue shade and the catalogue button in step with the current
 * state.
 */
#include "core/hud/hud_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "catalogue/button_info.h"
#include "catalogue/description_manager.h"
#include "catalogue/inventory.h"
#include "core/dialogs/dialogue_system.h"
#include "core/dialogs/hint_handler.h"
#include "core/dialogs/information_dialogue.h"
#include "core/dialogs/notification.h"
#include "core/hud/humanoid_controller.h"
#include "core/hud/pause.h"
#include "core/hud/stats_controller.h"
#include "core/hud/time_manager.h"
#include "core/hud/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "tools/click_tool.h"
#include "tools/select_click_tool.h"
#include "tools/tools_modes.h"

namespace plinthar {

namespace {

constexpr float kGap = 6;               // between tool-bar buttons
constexpr float kCataloguePanelWidth = 368;  // the catalogue panel on the left, with its margin
// Icon names are appended straight to this prefix, so the trailing slash has to stay.
constexpr const char* kHudIcons = "Sprites/hud/";

// Callers use RectOf on the result without a null check, so EnsureRect has to run before the
// object is handed back.
GameObject* Child(GameObject* parent, const std::string& name)
{
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->layer = 5;
    EnsureRect(*go);
    return go;
}

RectTransform* RectOf(GameObject* go) { return go->GetComponent<RectTransform>(); }

// Pass raycast as false for decoration such as icons and rings, so that a press reaches the button
// under it. The full-screen shades pass true to catch presses meant for what lies behind them.
Image* AddImage(GameObject* go, const std::string& sprite, Color color, bool raycast)
{
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

using UiFactory::KeyedButton;
using UiFactory::KeyedLabel;

// What a tool button's SelectClickTool is set to.
struct ClickSetup {
    // The tool table in BuildToolBar fills these fields by position, so changing their order here
    // silently changes what each tool does.
    ClickTool tool = ClickTool::None;
    bool mainMoveTool = false;
    bool moveDirectly = false;
    bool ropeLike = false;
    std::string desc;  // localisation key of the tool's description
};

SelectClickTool* AttachClickTool(GameObject* button, const ClickSetup& s)
{
    auto* c = button->AddComponent<SelectClickTool>();
    c->tool = s.tool;
    c->mainMoveTool = s.mainMoveTool;
    c->moveDirectly = s.moveDirectly;
    c->ropeLike = s.ropeLike;
    c->desc = s.desc;
    return c;
}

// An object without a Button is skipped silently, and the handler is dropped.
void OnClick(GameObject* button, std::function<void()> f)
{
    if (auto* b = button->GetComponent<Button>()) b->onClick.AddListener(std::move(f));
}

}  // namespace

// Everything is built here rather than in Start, so the references are in place before the first
// frame. GetComponent finds just what is already attached, so a controller added to this object
// later is not wired up.
void HudCanvas::Awake() { Build(); }

// The catalogue builds its canvas when it wakes; by the first frame both are there.
void HudCanvas::Start() { FitDescriptionBar(); }

// Stretches the description bar over the space between the catalogue panel and the time bar. The
// catalogue lives on another canvas, so the edges are measured in screen pixels and then turned
// into the local space of the bar's parent. Nothing changes if the description manager, its bar or
// the time bar cannot be found.
void HudCanvas::FitDescriptionBar()
{
    DescriptionManager* dm = DescriptionManager::Instance.Get();
    GameObject* bar = dm ? dm->bar.Get() : nullptr;
    RectTransform* rt = bar ? RectOf(bar) : nullptr;
    RectTransform* parent = rt ? rt->parentRect() : nullptr;
    GameObject* timeBar = hud ? (hud->transform().Find("TimeBar") ? &hud->transform().Find("TimeBar")->gameObject() : nullptr)
                              : nullptr;
    if (!parent || !timeBar) return;
    // In screen pixels: from the catalogue panel's right edge to the time bar's left edge.
    Rect screen = parent->ScreenRect();
    // Fallback for a catalogue without a "Panel" child: start 8 canvas units in from the parent's
    // left edge, scaled to screen pixels.
    float left = screen.x + 8 * parent->ScreenScale().x;
    if (Transform* panel = bar->transform().parent() ? bar->transform().parent()->Find("Panel") : nullptr) {
        Rect p = RectOf(&panel->gameObject())->ScreenRect();
        left = p.x + p.width;
    }
    Rect tb = RectOf(timeBar)->ScreenRect();
    float gap = kGap * 2 * parent->ScreenScale().x;
    // Screen x grows from left to right, so the gap is added on the catalogue side and subtracted
    // on the time bar side. Only the x of the converted points is used, which is why y can be 0.
    float l = parent->ScreenToLocal({left + gap, 0}).x, r = parent->ScreenToLocal({tb.x - gap, 0}).x;
    Rect pr = parent->rect();
    // Turns the two local x values into distances from the parent's own edges. Subtracting pr.x
    // makes this independent of where the parent's pivot lies.
    float fromLeft = l - pr.x, fromRight = pr.x + pr.width - r;
    // The bar's top edge stays where it was, its sides stretch with the canvas.
    float top = rt->anchoredPosition.y, height = rt->sizeDelta.y;
    // With the anchors on both top corners, sizeDelta.x is the width relative to the parent and
    // the position is an offset from its centre. In a parent 1280 wide, fromLeft 380 and fromRight
    // 260 give a width of 1280 - 640 = 640 and an offset of 60, so the bar runs from 380 to 1020.
    // The margins stay fixed when the canvas changes width.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {(fromLeft - fromRight) / 2, top};
    rt->sizeDelta = {-(fromLeft + fromRight), height};
}

// The order matters: buttonSize must be known before any builder runs, because every row, panel
// and offset is derived from it. The HUD canvas must also exist before the bars and panels that
// become its children.
void HudCanvas::Build()
{
    Vector2 screen = Canvas::ScreenSize();
    // Scale of the screen against a 1280 x 720 layout, limited by the tighter side. A 1920 x 1080
    // screen gives 1.5, and a 960 x 720 one gives 0.75.
    float factor = std::min(screen.x / 1280.f, screen.y / 720.f);
    // A screen size of zero would otherwise lead to a division by zero in the button size below.
    if (factor <= 0) factor = 1;
    // A small screen counts as touch-sized even when the primary input is not touch.
    touchSized = Input::primaryIsTouch() || std::min(screen.x, screen.y) < 540;
    // Dividing by the factor turns a size in physical pixels into layout units: at factor 0.5 a
    // button needs twice as many units to cover the same pixels. The maximum keeps it from falling
    // below the desktop size on large touch screens.
    buttonSize = touchSized ? std::max(kDesktopButton, kTouchButtonPixels / factor) : kDesktopButton;

    GameObject* canvas = UiFactory::Canvas("HUD", 5);
    hud = canvas;
    BuildToolBar(canvas);
    BuildTimeBar(canvas);
    BuildPanels(canvas);
    HumanoidController::Build(canvas, buttonSize);
    BuildDialogues();
    BuildPauseMenu();
    Wire();
}

// Makes a square button that shows an icon instead of text. The Label child that comes with the
// button is switched off, not removed. Callers set the pivot themselves afterwards, to match the
// corner or edge that their position refers to.
GameObject* HudCanvas::ToolButton(GameObject* parent, const std::string& name, const char* icon, Vector2 anchor,
                                  Vector2 position)
{
    GameObject* go = UiFactory::Button(parent, name, "", anchor, position, {buttonSize, buttonSize});
    if (GameObject* label = go->transform().Find("Label") ? &go->transform().Find("Label")->gameObject() : nullptr)
        label->SetActive(false);
    GameObject* img = Child(go, "Icon");
    // The icon is inset by 12% on each side, so a 50-unit button shows a 38-unit icon.
    RectOf(img)->Stretch(buttonSize * 0.12f, buttonSize * 0.12f, buttonSize * 0.12f, buttonSize * 0.12f);
    AddImage(img, std::string(kHudIcons) + icon, Color::white(), false);
    return go;
}

// Lays out the tool buttons from one table, then builds the cable and pose panels that open above
// the bar. UIManager receives the placement rings and the bar at the end, once all of them exist.
void HudCanvas::BuildToolBar(GameObject* canvas)
{
    struct Entry {
        const char* name;
        const char* icon;
        // Two more values open a panel instead of choosing a tool: -2 the cable kinds and -3 the
        // poses. Those entries leave their ClickSetup empty, because the loop never reads it.
        int pointer;            // placement-mode icon index, -1 for a click tool
        ClickSetup click;
        const char* title;      // the hover box: the tool's name and what it does
        const char* help;
    };
    // Placement modes first, then the click tools.
    const Entry entries[] = {
        {"Move", "Move", 0, {ClickTool::None, false, true, false, "Move tool"}, "Move tool",
         "Drag an item to move it; let go while it moves to throw it"},
        {"Pin", "Pin", 1, {ClickTool::None, false, false, true, "Pin tool"}, "Pin tool",
         "Press on items to pin them together; they turn about the pin"},
        {"FixedPin", "FixedPin", 2, {ClickTool::None, false, false, true, "Fixed pin tool"}, "Fixed pin tool",
         "Press on items to weld them together"},
        {"Rope", "Rope", 4, {ClickTool::None, false, false, true, "Rope tool"}, "Rope tool",
         "Press on one item, then another, to tie them with a rope"},
        {"Cables", "Cables", -2, {}, "Cables", "Choose a cable to wire devices together"},
        {"Activation", "Activation", -1, {ClickTool::Activation, true, false, false, "Activation tool"}, "Activation tool",
         "Press on a device to switch it on or off (F)"},
        {"Delete", "Delete", -1, {ClickTool::Delete, false, false, false, "Delete tool"}, "Delete tool",
         "Press on an item to remove it"},
        {"Freeze", "Freeze", -1, {ClickTool::Freeze, true, false, false, "Freeze tool"}, "Freeze tool",
         "Press on an item to hold it still where it is, or to let it go"},
        {"Flip", "Flip", -1, {ClickTool::Flip, true, false, false, "Flip tool"}, "Flip tool",
         "Press on an item to turn it round"},
        {"ContextMenu", "ContextMenu", -1, {ClickTool::ContextMenu, false, false, false, "Context menu tool"},
         "Context menu tool", "Press on an item to open its menu"},
        {"Selection", "Selection", -1, {ClickTool::Selecting, false, false, false, "Selection tool"}, "Selection tool",
         "Drag over items to select several at once"},
        {"WireRemover", "WireRemover", -1, {ClickTool::RemovingCable, false, false, false, "Wire remover"},
         "Wire remover", "Press on a cable to remove it"},
        {"Poses", "Poses", -3, {}, "Poses", "Choose a pose, then press on a person to give it"},
    };
    const int count = int(std::size(entries));
    float available = 1280 - kCataloguePanelWidth - 24;
    // One gap is added to the free width because n buttons need only n - 1 gaps between them. With
    // 90-unit buttons this gives (888 + 6) / 96 = 9.3, so 9 per row. The limits keep it between 1
    // and the number of tools.
    int perRow = std::max(1, std::min(count, int((available + kGap) / (buttonSize + kGap))));
    // Rounds up, so a part-filled last row still counts: 13 tools at 9 per row need (13 + 8) / 9 =
    // 2 rows.
    int rows = (count + perRow - 1) / perRow;
    float width = perRow * (buttonSize + kGap) + kGap;
    float height = rows * (buttonSize + kGap) + kGap;

    // Shifting by half the catalogue panel's width centres the bar in the space to its right: the
    // middle of 368 to 1280 is 824, which is 640 + 184.
    GameObject* bar = UiFactory::Panel(canvas, "ToolBar", {0.5f, 0}, {kCataloguePanelWidth / 2, 8}, {width, height});
    Ref<UIManager> ui = GetComponent<UIManager>();
    Ref<HudCanvas> self = this;
    // One slot per placement-mode icon, with indices 0 to 6. The tool buttons fill 0, 1, 2 and 4,
    // and the cable buttons fill 3, 5 and 6. A table entry with a higher index would write past
    // the end unless this grows too.
    std::vector<Ref<GameObject>> pointers(7);

    for (int i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        // Buttons fill each row from the left and wrap downwards. With 90-unit buttons and 9 per
        // row, button 10 lands in row 1, column 1, at {102, -102}.
        int row = i / perRow, col = i % perRow;
        Vector2 pos{kGap + col * (buttonSize + kGap), -kGap - row * (buttonSize + kGap)};
        GameObject* b = ToolButton(bar, e.name, e.icon, {0, 1}, pos);
        // The top-left pivot makes pos the button's top-left corner. HighlightTool and
        // ShowOnlyTools both compute positions on that basis.
        RectOf(b)->pivot = {0, 1};
        // Kept in table order, which ShowOnlyTools uses when it closes the kept buttons up. The
        // Poses and cable buttons are in the list as well.
        toolButtons_.push_back(b);
        // Hovering a tool button shows the tool-information box, as catalogue cells do.
        auto* info = b->AddComponent<ButtonInfo>();
        info->isTool = true;
        info->itemName = e.title;
        info->itemDescription = e.help;
        std::string name = e.name;
        if (e.pointer >= 0) {
            // The placement-mode icon: a ring round the button while its mode is on.
            GameObject* ring = Child(b, "Pointer");
            RectOf(ring)->Stretch(-4, -4, -4, -4);
            AddImage(ring, std::string(kHudIcons) + "Highlight", UiStyle::ink, false);
            // Only the Move ring starts lit; the others stay dark until their mode is chosen.
            ring->SetActive(e.pointer == 0);
            pointers[size_t(e.pointer)] = ring;
        }
        if (e.pointer == -2) {
            // The cable kinds sit on a panel that closes once one is picked: this
            // button's own ring shows while any of them is in use (see Update).
            GameObject* ring = Child(b, "Pointer");
            RectOf(ring)->Stretch(-4, -4, -4, -4);
            AddImage(ring, std::string(kHudIcons) + "Highlight", UiStyle::ink, false);
            ring->SetActive(false);
            cablesRing_ = ring;
            OnClick(b, [self] { if (self) self->ToggleCables(); });
            // Panel buttons stop here, without a SelectClickTool, because the choice is made on
            // the panel they open.
            continue;
        }
        if (e.pointer == -3) {
            OnClick(b, [self] { if (self) self->TogglePoses(); });
            continue;
        }
        // Placement tools get this component too, with ClickTool::None, so pressing one of them
        // also goes through Select.
        Ref<SelectClickTool> select = AttachClickTool(b, e.click);
        int pointer = e.pointer;
        ClickTool tool = e.click.tool;
        OnClick(b, [ui, self, select, pointer, tool, name] {
            if (select) select->Select();
            // A placement tool passes an empty name, which matches no button and so hides the
            // click-tool ring; its own Pointer ring marks it instead. A click tool passes its name
            // and gets the ring.
            if (self) self->HighlightTool(pointer >= 0 ? std::string() : name);
            if (!ui) return;
            // Click tools have pointer -1 and fall to the default, so no placement mode is called
            // for them here.
            switch (pointer) {
                case 0: ui->moveTool(); break;
                case 1: ui->pinTool(); break;
                case 2: ui->fixedPinTool(); break;
                case 4: ui->RopeTool(); break;
                default: break;
            }
            // The wire remover needs more than the click tool chosen by Select: Tools is switched
            // to removing cables and the UI is told to show the cutters.
            if (tool == ClickTool::RemovingCable) {
                if (Tools::instance) Tools::instance->SelectWireRemover(true);
                ui->CuttersPreview();
            }
        });
    }

    // The cable kinds open above the tool bar.
    GameObject* cables = UiFactory::Panel(canvas, "CablePanel", {0.5f, 0}, {kCataloguePanelWidth / 2, height + 14},
                                          {4 * 170 + 5 * kGap, buttonSize + 2 * kGap});
    // The cable kinds by their cable-tool id; signal and data cables share the data mode's icon.
    struct Cable { const char* name; const char* key; int pointer; int id; };
    // The id decides which UIManager call is made and is also passed to Tools. The signal cable
    // has no ring of its own (pointer -1), since it shares the data cable's placement mode.
    const Cable kinds[] = {{"FixedCable", "Fixed cable", 6, 0}, {"SignalCable", "Signal cable", -1, 1},
                           {"DataCable", "Data cable", 5, 2}, {"BloodCable", "Blood cable", 3, 3}};
    for (int i = 0; i < 4; ++i) {
        // Four 170-unit buttons with gaps start at x 6, 182, 358 and 534. The last one ends at
        // 704, which leaves one gap inside the 710-unit panel.
        Button* b = KeyedButton(cables, kinds[i].name, kinds[i].key, {0, 0.5f}, {kGap + i * (170 + kGap), 0},
                                {170, buttonSize});
        RectOf(&b->gameObject())->pivot = {0, 0.5f};
        if (kinds[i].pointer >= 0) {
            GameObject* ring = Child(&b->gameObject(), "Pointer");
            RectOf(ring)->Stretch(-4, -4, -4, -4);
            AddImage(ring, std::string(kHudIcons) + "Highlight", UiStyle::ink, false);
            ring->SetActive(false);
            pointers[size_t(kinds[i].pointer)] = ring;
        }
        int id = kinds[i].id;
        b->onClick.AddListener([ui, self, id] {
            // Takes the ring off any click tool, because a cable is a placement mode and is marked
            // by Pointer rings instead.
            if (self) self->HighlightTool(std::string());
            if (ui) {
                if (id == 0) ui->FixedCableTool();
                else if (id == 3) ui->BloodCableTool();
                else ui->DataCableTool();
            }
            // Signal and data cables both go through DataCableTool above, so this id is what tells
            // them apart.
            if (Tools::instance) Tools::instance->SelectCable(id);
            if (self && self->cablePanel) self->cablePanel->SetActive(false);
        });
    }
    cables->SetActive(false);
    cablePanel = cables;

    // The pose panel: a press on a person gives the chosen pose; "Idle" ends it.
    // The animations by name, then pose records that bend the arms and hold them.
    struct PoseEntry {
        const char* name;
        const char* key;
        // True when the pose is given by the angles and forces below, false when only its name is
        // passed to Tools.
        bool record;
        std::vector<float> angles, forces;  // per pose-state part: back and front arm, back and front hand, legs, knees
    };
    const PoseEntry poses[] = {
        {"Idle", "Idle", false, {}, {}},
        {"Walk", "Walk", false, {}, {}},
        {"Burn", "Burn", false, {}, {}},
        {"Drown", "Drown", false, {}, {}},
        {"HandsUp", "Hands up", true, {155, 155, 160, 160, 0, 0, 0, 0}, {40, 40, 40, 40, 0, 0, 0, 0}},
        {"Point", "Point", true, {0, 90, 0, 90, 0, 0, 0, 0}, {0, 40, 0, 40, 0, 0, 0, 0}},
    };
    const int poseCount = int(std::size(poses));
    constexpr float kPoseButton = 140;
    // Placed on the same spot as the cable panel, which is why ToggleCables and TogglePoses each
    // close the other panel first. Six 140-unit buttons and seven gaps make it 882 wide.
    GameObject* posePanelObject = UiFactory::Panel(canvas, "PosePanel", {0.5f, 0}, {kCataloguePanelWidth / 2, height + 14},
                                                   {poseCount * kPoseButton + (poseCount + 1) * kGap, buttonSize + 2 * kGap});
    for (int i = 0; i < poseCount; ++i) {
        const PoseEntry& e = poses[i];
        Button* b = KeyedButton(posePanelObject, e.name, e.key, {0, 0.5f}, {kGap + i * (kPoseButton + kGap), 0},
                                {kPoseButton, buttonSize});
        RectOf(&b->gameObject())->pivot = {0, 0.5f};
        // Stays null for poses that are plain animations, and the click handler uses that to
        // choose between the two ways.
        Ref<SelectPose> record;
        if (e.record) {
            SelectPose* sp = b->gameObject().AddComponent<SelectPose>();
            sp->pose.poseName = e.name;
            sp->pose.changeForce = 180;
            sp->pose.poseAngles = e.angles;
            sp->pose.balanceForce = e.forces;
            record = sp;
        }
        std::string pose = e.name;
        // A pose record is applied through its SelectPose component, any other pose by name
        // through Tools. Either way the Poses button is ringed, since the pose buttons vanish with
        // their panel.
        b->onClick.AddListener([self, pose, record] {
            if (record) record->Select();
            else if (Tools::instance) Tools::instance->ChoosePose(pose);
            if (self) {
                self->HighlightTool("Poses");
                if (self->posePanel) self->posePanel->SetActive(false);
            }
        });
    }
    posePanelObject->SetActive(false);
    posePanel = posePanelObject;

    // The ring round the chosen click tool.
    GameObject* ring = Child(bar, "ClickHighlight");
    // The ring shares the buttons' parent and top-left anchor, so HighlightTool can work out its
    // place from a button's position directly. It is 8 units larger than a button, 4 on each side,
    // and is placed by its centre.
    RectOf(ring)->Place({0, 1}, {0, 0}, {buttonSize + 8, buttonSize + 8});
    RectOf(ring)->pivot = {0.5f, 0.5f};
    clickHighlight = AddImage(ring, std::string(kHudIcons) + "Highlight", UiStyle::accent, false);
    ring->SetActive(false);

    if (ui) {
        ui->pointers = pointers;
        // Slot 1 holds the tool bar and slot 2 the time bar. Both builders resize to 4, so neither
        // depends on the other having run first.
        ui->elements.resize(4);
        ui->elements[1] = bar;
    }
}

// FitDescriptionBar and the pause button's wiring look objects up by the names given here
// ("TimeBar", "Icon"), so renaming them breaks those lookups.
void HudCanvas::BuildTimeBar(GameObject* canvas)
{
    float side = buttonSize;
    // The x offset leaves the right-hand column free for the menu and help buttons. The width
    // holds two buttons, the 110-unit percentage and four gaps: with 48-unit buttons, 96 + 110 +
    // 24 = 230.
    GameObject* bar = UiFactory::Panel(canvas, "TimeBar", {1, 1}, {-8 - side - 12, -8}, {2 * side + 110 + 4 * kGap, side + 2 * kGap});
    RectOf(bar)->pivot = {1, 1};
    GameObject* pauseButton = ToolButton(bar, "Pause", "Pause", {0, 0.5f}, {kGap, 0});
    RectOf(pauseButton)->pivot = {0, 0.5f};
    GameObject* slow = ToolButton(bar, "Slow", "SlowMotion", {0, 0.5f}, {2 * kGap + side, 0});
    RectOf(slow)->pivot = {0, 0.5f};
    Text* percent = KeyedLabel(bar, "Percent", "100%", {1, 0.5f}, {-kGap, 0}, {110, side}, UiStyle::titleSize);
    RectOf(&percent->gameObject())->pivot = {1, 0.5f};
    // This text is a running value, not a phrase, so it must not be tied to a translation key.
    percent->localizationKey.clear();
    percent->bold = true;

    if (auto* tm = GetComponent<TimeManager>()) {
        tm->timePercent = percent;
        // Points at the icon inside the button rather than its background, so a change of sprite
        // affects the symbol alone.
        tm->timeImage = pauseButton->transform().Find("Icon")->gameObject().GetComponent<Image>();
        tm->pausedSprite = std::string(kHudIcons) + "Play";
        Ref<TimeManager> t = tm;
        OnClick(pauseButton, [t] { if (t) t->ChangeTime(); });
        OnClick(slow, [t] { if (t) t->SlowTime(); });
    }
    if (auto* ui = GetComponent<UIManager>()) {
        ui->elements.resize(4);
        ui->elements[2] = bar;
    }
}

void HudCanvas::BuildPanels(GameObject* canvas)
{
    float side = buttonSize;
    Ref<HudCanvas> self = this;
    Ref<UIManager> ui = GetComponent<UIManager>();

    // The menu button in the top-right corner, the catalogue and help buttons beside the catalogue.
    GameObject* menu = ToolButton(canvas, "MenuButton", "Menu", {1, 1}, {-8, -8 - kGap});
    // The 8 + kGap offset lines this button up with those inside the time bar, which starts 8
    // units down and pads its content by one gap.
    RectOf(menu)->pivot = {1, 1};
    Ref<Pause> pause = GetComponent<Pause>();
    OnClick(menu, [pause] { if (pause) pause->CallPause(); });

    GameObject* cat = ToolButton(canvas, "CatalogueButton", "Catalogue", {0, 0}, {kCataloguePanelWidth + 6, 8});
    RectOf(cat)->pivot = {0, 0};
    OnClick(cat, [self] { if (self) self->ToggleCatalogue(); });
    // Remembered so that Update can recolour it when the catalogue becomes unavailable.
    catalogueButton = cat;

    // Sits one gap below the menu button: with 48-unit buttons the menu ends at 62 units from the
    // top and this one starts at 68.
    GameObject* help = ToolButton(canvas, "HelpButton", "Help", {1, 1}, {-8, -8 - 2 * kGap - side});
    RectOf(help)->pivot = {1, 1};
    OnClick(help, [ui] { if (ui) ui->HelpPanel(); });

    // The help panel lists the desktop keys.
    GameObject* prompt = UiFactory::Panel(canvas, "HelpPanel", {1, 1}, {-16 - side, -16 - 2 * side}, {420, 300});
    RectOf(prompt)->pivot = {1, 1};
    const char* lines[] = {"Space: pause menu", "P: pause time", "T: slow motion", "F: switch the item under the pointer",
                           "H: hide or show pins", "G: snap to the grid", "Z: undo", "Esc: close a window"};
    // Lines are 34 units apart. The eighth starts at 14 + 7 * 34 = 252 and ends at 284, inside the
    // 300-unit panel; a ninth would need a taller panel.
    for (int i = 0; i < int(std::size(lines)); ++i) {
        Text* t = KeyedLabel(prompt, "Line" + std::to_string(i), lines[i], {0, 1}, {16, -14.f - float(i) * 34}, {388, 32}, 20);
        RectOf(&t->gameObject())->pivot = {0, 1};
        t->alignment = TextAnchor::MiddleLeft;
    }
    prompt->SetActive(false);

    // Status and notification lines under the description bar.
    Text* info = KeyedLabel(canvas, "InfoText", "", {0.5f, 1}, {kCataloguePanelWidth / 2, -70}, {600, 36}, UiStyle::fontSize);
    info->bold = true;
    info->gameObject().SetActive(false);
    Text* note = KeyedLabel(canvas, "Notification", "", {0.5f, 1}, {kCataloguePanelWidth / 2, -108}, {600, 36},
                            UiStyle::fontSize);
    note->bold = true;
    note->gameObject().SetActive(false);

    // The hint bubble above the tool bar.
    GameObject* hint = UiFactory::Panel(canvas, "Hint", {0.5f, 0}, {kCataloguePanelWidth / 2, 2 * side + 40}, {520, 70});
    Text* hintText = KeyedLabel(hint, "Text", "", {0.5f, 0.5f}, {0, 0}, {500, 62});
    hint->SetActive(false);

    // The stats panel of an inspected living thing: under the time bar, left of the column of
    // buttons down the right edge (menu, help, copy, paste), so it hides none of them.
    GameObject* stats = UiFactory::Panel(canvas, "StatsPanel", {1, 1}, {-8 - side - 12, -16 - side - 2 * kGap}, {320, 140});
    GameObject* icon = Child(stats, "Icon");
    RectOf(icon)->Place({0, 0.5f}, {12, 0}, {72, 72});
    RectOf(icon)->pivot = {0, 0.5f};
    Image* iconImage = AddImage(icon, "", Color::white(), false);
    // Positions are of the top-left corners (the pivot follows the anchor).
    KeyedLabel(stats, "HealthLabel", "Health", {0, 1}, {100, -12}, {200, 26}, 18)->alignment = TextAnchor::MiddleLeft;
    GameObject* health = UiFactory::Slider(stats, "Health", {0, 1}, {100, -40}, {204, 28}, 0, 100);
    KeyedLabel(stats, "OxygenLabel", "Oxygen", {0, 1}, {100, -74}, {200, 26}, 18)->alignment = TextAnchor::MiddleLeft;
    GameObject* oxygen = UiFactory::Slider(stats, "Oxygen", {0, 1}, {100, -102}, {204, 28}, 0, 100);
    // The sliders serve as gauges here, so the player must not be able to drag them.
    for (GameObject* s : {health, oxygen}) s->GetComponent<Slider>()->SetInteractable(false);
    stats->SetActive(false);

    if (ui) {
        ui->standartCanvas = canvas;
        ui->promptPanel = prompt;
        ui->promptButton = help->GetComponent<Image>();
        ui->infoText = info;
        // Matches the help panel being built closed, so the flag and the panel start out in
        // agreement.
        ui->isHelp = false;
    }
    if (auto* n = GetComponent<Notification>()) n->notificationText = note;
    if (auto* h = GetComponent<HintHandler>()) {
        h->hint = hint;
        h->translator = hintText;
    }
    if (auto* s = GetComponent<StatsController>()) {
        s->statsPanel = stats;
        s->objectSprite = iconImage;
        s->healthSlider = health->GetComponent<Slider>();
        s->oxygenSlider = oxygen->GetComponent<Slider>();
    }
}

// Builds the three windows, all hidden, and hands them to DialogueSystem and InformationDialogue.
// Update finds "Shade", "Dialogue" and "Information" by name, so these names must stay as they
// are.
void HudCanvas::BuildDialogues()
{
    GameObject* canvas = UiFactory::Canvas("Dialogues", 20);
    dialogues = canvas;
    // Rows keep at least the standard control height and grow with touch-sized buttons. The window
    // heights include rowH for the same reason.
    float rowH = std::max(UiStyle::controlHeight, buttonSize);

    // The input dialogue and the confirmation share one window.
    GameObject* shade = Child(canvas, "Shade");
    RectOf(shade)->Stretch();
    AddImage(shade, "", UiStyle::shade, true);
    // Top-anchored parts are placed by their top edge, bottom-anchored ones by their bottom edge.
    GameObject* window = UiFactory::Panel(canvas, "Dialogue", {0.5f, 0.5f}, {0, 0}, {560, 100 + 2 * rowH});
    // The input field and the question share a centre line: the question starts 8 units higher and
    // is 16 taller. Either one can therefore fill the same place above the buttons.
    GameObject* input = UiFactory::InputField(window, "Input", "", {0.5f, 1}, {0, -28}, {500, rowH});
    Text* confirm = KeyedLabel(window, "Question", "", {0.5f, 1}, {0, -20}, {500, rowH + 16});
    Button* apply = KeyedButton(window, "Apply", "Apply", {0.5f, 0}, {-130, 24}, {220, rowH});
    Button* close = KeyedButton(window, "Close", "Close", {0.5f, 0}, {130, 24}, {220, rowH});
    // Closing is the quiet choice: drawn in the muted colour.
    if (auto* img = close->GetComponent<Image>()) img->color = UiStyle::muted;
    window->SetActive(false);
    shade->SetActive(false);

    // The resize / graphic-timer slider window.
    GameObject* sizeWindow = UiFactory::Panel(canvas, "SizeWindow", {0.5f, 0}, {kCataloguePanelWidth / 2, 150},
                                              {560, 140 + rowH});
    Text* sizeTitle = KeyedLabel(sizeWindow, "Title", "Size", {0.5f, 1}, {0, -18}, {400, 34}, UiStyle::titleSize);
    sizeTitle->bold = true;
    sizeTitle->alignment = TextAnchor::MiddleCenter;  // over the middle of the window, as the slider and buttons are
    UiFactory::Slider(sizeWindow, "Slider", {0.5f, 1}, {0, -62}, {480, 40}, 0.5f, 2);
    KeyedButton(sizeWindow, "Done", "Done", {0.5f, 0}, {-130, 18}, {220, rowH});
    Button* cancel = KeyedButton(sizeWindow, "Cancel", "Cancel", {0.5f, 0}, {130, 18}, {220, rowH});
    if (auto* img = cancel->GetComponent<Image>()) img->color = UiStyle::muted;
    // Update does not count this window when it decides on the shade, so the world stays undimmed
    // while a size is being chosen.
    sizeWindow->SetActive(false);

    // The information window.
    GameObject* infoWindow = UiFactory::Panel(canvas, "Information", {0.5f, 0.5f}, {0, 0}, {600, 160 + rowH});
    Text* infoText = KeyedLabel(infoWindow, "Text", "", {0.5f, 1}, {0, -16}, {540, 110});
    Button* positive = KeyedButton(infoWindow, "Positive", "Ok", {0.5f, 0}, {-140, 20}, {240, rowH});
    Button* negative = KeyedButton(infoWindow, "Negative", "Cancel", {0.5f, 0}, {140, 20}, {240, rowH});
    if (auto* img = negative->GetComponent<Image>()) img->color = UiStyle::muted;
    infoWindow->SetActive(false);

    if (auto* d = GetComponent<DialogueSystem>()) {
        d->inputField = input->GetComponent<InputField>();
        d->dialogueObject = window;
        d->sizeWindow = sizeWindow;
        d->confirmText = confirm;
        d->applyButton = apply;
        d->closeButton = close;
        // Only the close button gets its handler here. The apply button and the two buttons of the
        // information window are handed to their controllers without one.
        Ref<DialogueSystem> dialogue = d;
        close->onClick.AddListener([dialogue] { if (dialogue) dialogue->CloseDialogue(); });
    }
    if (auto* i = GetComponent<InformationDialogue>()) {
        i->informationWindow = infoWindow;
        i->informationText = infoText;
        i->positiveButton = positive;
        i->negativeButton = negative;
    }
    if (auto* ui = GetComponent<UIManager>()) ui->dialogueCanvas = canvas;
}

void HudCanvas::BuildPauseMenu()
{
    GameObject* canvas = UiFactory::Canvas("PauseMenu", 30);
    pauseMenu = canvas;
    float rowH = std::max(UiStyle::controlHeight, buttonSize);
    GameObject* shade = Child(canvas, "Shade");
    RectOf(shade)->Stretch();
    AddImage(shade, "", UiStyle::shade, true);
    // Room for a title and four rows. With 48-unit rows that is 110 + 4 * 60 = 350; the last row
    // ends at 318, leaving 32 below it. A fifth entry in either column needs a larger multiplier.
    GameObject* panel = UiFactory::Panel(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {640, 110 + 4 * (rowH + 12)});
    Text* mapName = KeyedLabel(panel, "MapName", "", {0.5f, 1}, {0, -24}, {560, 44}, UiStyle::titleSize);
    mapName->bold = true;
    mapName->alignment = TextAnchor::MiddleCenter;
    // The map's name is data, so no translation key may stay attached to it.
    mapName->localizationKey.clear();

    Ref<Pause> pause = GetComponent<Pause>();
    Ref<UIManager> ui = GetComponent<UIManager>();
    // Column 0 is the left one, with the session actions; column 1 is the right one, with the
    // world-clearing actions, drawn in their own colour. The order in the table is the order from
    // top to bottom.
    struct Entry { const char* name; const char* key; int column; std::function<void()> run; };
    const Entry entries[] = {
        {"Resume", "Resume", 0, [pause] { if (pause) pause->Resume(); }},
        {"Restart", "Restart", 0, [pause] { if (pause) pause->Restart(); }},
        {"Save", "Save", 0, [pause] { if (pause) pause->SaveWindow(); }},
        {"Quit", "Main menu", 0, [pause] { if (pause) pause->QuitToMenu(); }},
        {"ClearWorld", "Clear world", 1, [ui] { if (ui) ui->ClearWorld(); }},
        {"ClearLiving", "Clear living", 1, [ui] { if (ui) ui->ClearLiving(); }},
        {"ClearDebris", "Clear debris", 1, [ui] { if (ui) ui->ClearDebris(); }},
        {"RestartWorld", "Restart world", 1, [ui] { if (ui) ui->RestartWorld(); }},
    };
    // Each column counts its own rows, so entries of the two columns could be mixed in the table
    // without leaving holes. With 48-unit rows, Save is row 2 and starts at -90 - 2 * 60 = -210.
    int rowOf[2] = {0, 0};
    // The buttons get a parent of their own, handed to Pause as pauseWindows, so they can be
    // hidden apart from the map name and the shade.
    GameObject* windows = Child(panel, "Windows");
    RectOf(windows)->Stretch();
    for (const Entry& e : entries) {
        int row = rowOf[e.column]++;
        Button* b = KeyedButton(windows, e.name, e.key, {0.5f, 1}, {e.column == 0 ? -150.f : 150.f, -90 - row * (rowH + 12)},
                                {280, rowH});
        if (e.column == 1)
            if (auto* img = b->GetComponent<Image>()) img->color = Color::Bytes(92, 110, 130);
        // The handlers hold their own copies of pause and ui, captured by value, since the table
        // itself ends with this method.
        b->onClick.AddListener(e.run);
    }

    // The fade before a scene change covers everything, the menu open or not.
    GameObject* fadeCanvas = UiFactory::Canvas("Transition", 40);
    // It has its own canvas because the pause canvas is switched off at the end of this method,
    // and a child of it would be hidden too.
    GameObject* fade = Child(fadeCanvas, "Fade");
    RectOf(fade)->Stretch();
    AddImage(fade, "", Color::Bytes(0, 0, 0, 200), true);
    fade->SetActive(false);

    canvas->SetActive(true);
    if (auto* p = GetComponent<Pause>()) {
        p->pause = canvas;
        p->pauseWindows = windows;
        p->mapNameText = mapName;
        p->transition = fade;
        p->dialogueSystem = GetComponent<DialogueSystem>();
        const auto& order = SceneManager::BuildOrder();
        auto it = std::find(order.begin(), order.end(), std::string("MainMenu"));
        // The menu scene's position in the build order: 1 if "MainMenu" is the second scene. If it
        // is not listed, the first scene (0) is used.
        p->menuInt = it == order.end() ? 0 : int(it - order.begin());
    }
    canvas->SetActive(false);
}

// Makes sure UIManager has at least four element slots after building, without cutting a longer
// list.
void HudCanvas::Wire()
{
    if (auto* ui = GetComponent<UIManager>()) {
        if (ui->elements.size() < 4) ui->elements.resize(4);
    }
}

void HudCanvas::Update()
{
    if (GameObject* ring = cablesRing_.Get()) {
        const PlacementMode mode = UIManager::placement.get();
        // A signal cable counts as well, because it is placed in the data cable mode.
        const bool cable = mode == PlacementMode::FixedCable || mode == PlacementMode::DataCable || mode == PlacementMode::BloodCable;
        // SetActive is called only on a real change, not on every frame; the shade below is
        // handled the same way.
        if (ring->activeSelf() != cable) ring->SetActive(cable);
    }
    // The dialogue canvas dims the world only while a window on it is open.
    if (!dialogues) return;
    GameObject* shade = dialogues->transform().Find("Shade") ? &dialogues->transform().Find("Shade")->gameObject() : nullptr;
    GameObject* window = dialogues->transform().Find("Dialogue") ? &dialogues->transform().Find("Dialogue")->gameObject() : nullptr;
    GameObject* info = dialogues->transform().Find("Information") ? &dialogues->transform().Find("Information")->gameObject() : nullptr;
    // Either window is enough to bring up the shade, and it goes only when both are closed.
    bool open = (window && window->activeSelf()) || (info && info->activeSelf());
    if (shade && shade->activeSelf() != open) shade->SetActive(open);
    if (catalogueButton) {
        if (auto* img = catalogueButton->GetComponent<Image>()) {
            UIManager* ui = UIManager::Instance.Get();
            // Muted while UIManager forbids the spawn menu, the same flag that makes
            // ToggleCatalogue refuse to open. Without a UIManager the button keeps its accent
            // colour.
            img->color = ui && !ui->canSpawnMenu ? UiStyle::muted : UiStyle::accent;
        }
    }
}

// Folds the catalogue's panel in or out. The catalogue builds its own canvas, so it is looked up
// by name on each press, and nothing happens if it or its panel is not there.
void HudCanvas::ToggleCatalogue()
{
    UIManager* ui = UIManager::Instance.Get();
    GameObject* catalogue = nullptr;
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (c->gameObject().name == "Catalogue") catalogue = &c->gameObject();
    if (!catalogue) return;
    Transform* panel = catalogue->transform().Find("Panel");
    if (!panel) return;
    bool open = !panel->gameObject().activeSelf();
    // The ban applies to opening only, so a catalogue that is already open can still be closed.
    if (open && ui && !ui->canSpawnMenu) return;
    panel->gameObject().SetActive(open);
    // Folding the catalogue away takes its description with it; opening it shows none.
    if (!open)
        if (DescriptionManager* dm = DescriptionManager::Instance.Get()) dm->HideDescription();
}

// Closes the pose panel first, since both panels open on the same spot.
void HudCanvas::ToggleCables()
{
    if (posePanel) posePanel->SetActive(false);
    if (cablePanel) cablePanel->SetActive(!cablePanel->activeSelf());
}

void HudCanvas::TogglePoses()
{
    if (cablePanel) cablePanel->SetActive(false);
    if (posePanel) posePanel->SetActive(!posePanel->activeSelf());
}

// Moves the click-tool ring to the named button, or hides it when no button has that name. Callers
// pass an empty string on purpose to clear it.
void HudCanvas::HighlightTool(const std::string& name)
{
    if (!clickHighlight) return;
    GameObject* ring = &clickHighlight->gameObject();
    for (auto& b : toolButtons_) {
        if (b && b->name == name) {
            RectTransform* r = RectOf(b.Get());
            // A button's position is its top-left corner and the ring's is its centre, hence half
            // a button right and down. With 48-unit buttons, the one at {60, -6} puts the ring at
            // {84, -30}.
            RectOf(ring)->anchoredPosition = r->anchoredPosition + Vector2{buttonSize / 2, -buttonSize / 2};
            ring->SetActive(true);
            return;
        }
    }
    ring->SetActive(false);
}

// Limits the tool bar to the buttons whose object names are listed. Names that match no button are
// ignored, and the order of the list has no effect on the layout.
void HudCanvas::ShowOnlyTools(const std::vector<std::string>& names)
{
    if (toolButtons_.empty() || !toolButtons_[0]) return;
    GameObject* bar = toolButtons_[0]->transform().parent() ? &toolButtons_[0]->transform().parent()->gameObject() : nullptr;
    if (!bar) return;
    // The kept buttons close up from the left in their order; the bar shrinks round them.
    int perRow = 0;
    // The row length is not stored, so it is read back from the layout by counting the buttons
    // level with the first one. Exact comparison works because buttons in a row got their y from
    // the same expression.
    for (const auto& b : toolButtons_)
        if (b && RectOf(b.Get())->anchoredPosition.y == RectOf(toolButtons_[0].Get())->anchoredPosition.y) ++perRow;
    perRow = std::max(1, perRow);
    int kept = 0;
    for (const auto& b : toolButtons_) {
        if (!b) continue;
        const bool keep = std::find(names.begin(), names.end(), b->name) != names.end();
        if (b->activeSelf() != keep) b->SetActive(keep);
        if (!keep) continue;
        // Counts only the kept buttons, so no gaps remain where others were hidden. The position
        // formula must match the one in BuildToolBar.
        const int row = kept / perRow, col = kept % perRow;
        RectOf(b.Get())->anchoredPosition = {kGap + col * (buttonSize + kGap), -kGap - row * (buttonSize + kGap)};
        ++kept;
    }
    // The ringed button may have moved or been hidden, so the old ring position no longer means
    // anything.
    if (clickHighlight) clickHighlight->gameObject().SetActive(false);
    // With nothing kept the size below would come to an empty strip, so the whole bar is hidden
    // instead.
    if (kept == 0) {
        bar->SetActive(false);
        return;
    }
    // Fewer buttons than a full row narrow the bar, and a part-filled row still counts. Ten kept
    // at 9 per row give 9 columns and 2 rows.
    const int columns = std::min(kept, perRow), rows = (kept + perRow - 1) / perRow;
    RectOf(bar)->SetSize({columns * (buttonSize + kGap) + kGap, rows * (buttonSize + kGap) + kGap});
}

// The registered names are plain strings, separate from the C++ identifiers, so renaming a member
// does not rename it for whoever looks it up through the registry.
void HudCanvas::Describe(TypeBuilder<HudCanvas>& t)
{
    t.Field("touchSized", &HudCanvas::touchSized);
    t.Field("buttonSize", &HudCanvas::buttonSize);
    t.Operation("ToggleCatalogue", &HudCanvas::ToggleCatalogue);
    t.Operation("ToggleCables", &HudCanvas::ToggleCables);
    t.Operation("TogglePoses", &HudCanvas::TogglePoses);
}

}  // namespace plinthar
