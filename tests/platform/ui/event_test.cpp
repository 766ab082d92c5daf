/*
 * Checks how pointer input finds its way to UI objects: which graphics a point hits and in what
 * order, which object then hears enter, press, click and drag, and what buttons, scroll views,
 * toggle groups and script commands do with it. Many tests call ui() directly with a pointer id,
 * where -1 is the mouse and the ids from 0 up are fingers. The later ones switch on readInput, so
 * that events injected into Input reach the UI as frames pass. Probe and Counter are small
 * components that record what arrived, and Names turns a hit list into object names for
 * comparison.
 */
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_script.h"
#include "ui_fixture.h"

namespace plinthar::test {

namespace {

// Records the events one object receives, in order.
class Probe final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                    public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Owned by the test and shared by several probes, so the entries show the order across objects
    // as well. Null keeps the probe silent.
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) { if (log) log->push_back(gameObject().name + "." + what); }
    // Enter and exit have no interface in the list of bases above, unlike the six press and drag
    // events.
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }
};

// A component with an operation for calls bound in data.
class Counter final : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    // Gives the method the name by which a call stored as text can find it.
    static void Describe(TypeBuilder<Counter>& t) { t.Operation("Hit", &Counter::Hit); }
};

// Keeps the order of the hits, which is topmost first, so a comparison checks the stacking too.
std::vector<std::string> Names(const std::vector<Graphic*>& hits)
{
    std::vector<std::string> out;
    for (Graphic* g : hits) out.push_back(g->gameObject().name);
    return out;
}

}  // namespace

using UiEvents = UiTest;

TEST_F(UiEvents, HitTestListsTopmostFirstAndSkipsWhatCannotBeHit)
{
    GameObject* back = Box("Back", {0, 0}, {400, 400});
    GameObject* front = Box("Front", {100, 100}, {100, 100}, back);
    // Covers 110 to 160 on both axes, so it lies over both points tested inside Front. It must
    // still be missing from the lists because it is no raycast target.
    Box("Label", {10, 10}, {50, 50}, front)->GetComponent<Image>()->raycastTarget = false;
    GameObject* popupCanvas = GameObject::Create("Popup");
    EnsureRect(*popupCanvas);
    auto* pc = popupCanvas->AddComponent<Canvas>();
    pc->referenceWidth = 0;
    pc->sortingOrder = 5;
    Box("Dialog", {120, 120}, {20, 20}, popupCanvas);

    EXPECT_EQ(Names(RaycastAll({130, 130})), (std::vector<std::string>{"Dialog", "Front", "Back"}));
    // Dialog covers only 120 to 140, so this point passes it by and reaches the main canvas.
    EXPECT_EQ(Names(RaycastAll({150, 150})), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_TRUE(RaycastAll({500, 500}).empty());

    pc->sortingOrder = -1;  // now drawn under the main canvas
    EXPECT_EQ(Names(RaycastAll({130, 130})), (std::vector<std::string>{"Front", "Back", "Dialog"}));
    pc->Hide();
    front->SetActive(false);
    EXPECT_EQ(Names(RaycastAll({130, 130})), (std::vector<std::string>{"Back"}));
    // Back itself stays active. Switching off its graphic is enough to leave nothing to hit.
    back->GetComponent<Image>()->SetEnabled(false);
    EXPECT_FALSE(IsPointOverUi({130, 130}));
}

TEST_F(UiEvents, MasksClipTheHitTest)
{
    GameObject* view = Box("View", {0, 0}, {100, 100});
    view->AddComponent<RectMask>();
    Box("Inside", {50, 50}, {100, 100}, view);  // half sticks out of the view
    EXPECT_EQ(Names(RaycastAll({75, 75})), (std::vector<std::string>{"Inside", "View"}));
    // Inside reaches from 50 to 150 and would contain this point, but the mask of its parent ends
    // at 100.
    EXPECT_TRUE(RaycastAll({125, 125}).empty());
}

TEST_F(UiEvents, ClickListenersRunInOrderAfterBoundCalls)
{
    // The bound calls below name their operation as text, and registering the type is what ties
    // "Hit" to Counter::Hit.
    Registry::Register<Counter>("UiTestCounter");
    GameObject* go = Box("Button", {0, 0}, {100, 40});
    auto* b = go->AddComponent<Button>();
    auto* counter = go->AddComponent<Counter>();
    std::vector<int> order;
    b->onClick.calls.push_back({go, "", "Hit"});
    b->onClick.calls.push_back({go, "", "NoSuchOperation"});  // does nothing
    ListenerId first = b->onClick.AddListener([&] { order.push_back(1); });
    // Adds to the event while that event is being sent. The new listener must not run in the same
    // round, and the running call must survive the list growing under it.
    b->onClick.AddListener([&] {
        order.push_back(2);
        b->onClick.AddListener([&] { order.push_back(3); });  // runs from the next click on
    });
    Click({50, 20});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(counter->hits, 1);

    b->onClick.RemoveListener(first);
    order.clear();
    Click({50, 20});
    // The 3 was added during the first click. This click adds another one, which again has to wait
    // for the next.
    EXPECT_EQ(order, (std::vector<int>{2, 3}));

    b->onClick.RemoveAllListeners();
    order.clear();
    Click({50, 20});
    EXPECT_TRUE(order.empty());
    // Three clicks made three hits: RemoveAllListeners clears what code added and leaves the calls
    // list alone.
    EXPECT_EQ(counter->hits, 3);  // bound calls stay
}

TEST_F(UiEvents, AClickNeedsPressAndReleaseOnTheSameInteractableButton)
{
    GameObject* a = Box("A", {0, 0}, {100, 40});
    GameObject* bObj = Box("B", {200, 0}, {100, 40});
    int clicks = 0;
    auto* button = a->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    // B is a button as well, so the release at x 250 lands on something that can take a click, and
    // A must still not fire.
    bObj->AddComponent<Button>();

    ui().PointerDown(0, {50, 20});
    ui().PointerUp(0, {250, 20});  // released over another button
    EXPECT_EQ(clicks, 0);

    // A press on the label inside the button still clicks the button.
    Box("Label", {10, 10}, {20, 20}, a);
    // The point lies on Label, which has no click handler of its own, so the press goes up to its
    // parent A.
    Click({15, 15});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Click({50, 20});
    EXPECT_EQ(clicks, 1);
    // The tint changes as soon as the button is disabled or clicked, with no frame needed in
    // between.
    EXPECT_EQ(a->GetComponent<Image>()->stateTint, button->disabledColor);
}

TEST_F(UiEvents, EnterLeavePressAndDragArriveInOrder)
{
    std::vector<std::string> log;
    GameObject* panel = Box("Panel", {0, 0}, {300, 300});
    GameObject* cell = Box("Cell", {10, 10}, {50, 50}, panel);
    panel->AddComponent<Probe>()->log = &log;
    cell->AddComponent<Probe>()->log = &log;

    ui().PointerMove(-1, {20, 20});
    ui().PointerMove(-1, {200, 200});
    // Entering runs from the outer object to the inner one. The second position is outside Cell,
    // which ends at 60, but still inside Panel, so Panel gets no exit.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.enter", "Cell.enter", "Cell.exit"}));
    log.clear();

    // A short wobble is no drag; past the threshold the drag begins and the click is gone.
    ui().PointerDown(-1, {20, 20});
    ui().PointerMove(-1, {22, 20});
    // 20 units from the press is past the threshold, so this one move brings both the begin and
    // the first drag. The move to 22 before it brought nothing.
    ui().PointerMove(-1, {40, 20});
    ui().PointerMove(-1, {50, 20});
    ui().PointerUp(-1, {50, 20});
    // Panel has the same handlers but hears nothing of the press: the events go to the nearest
    // object that takes them. On release, up comes before end and there is no click.
    EXPECT_EQ(log, (std::vector<std::string>{"Cell.enter", "Cell.down", "Cell.begin", "Cell.drag", "Cell.drag", "Cell.up",
                                             "Cell.end"}));
    log.clear();
    // Each pointer keeps its own hover, so Panel is entered again although the mouse is still over
    // it.
    Click({20, 20}, 3);  // a finger hovers on its own: enters, clicks, and leaves when lifted
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.enter", "Cell.enter", "Cell.down", "Cell.up", "Cell.click", "Cell.exit",
                                             "Panel.exit"}));
}

TEST_F(UiEvents, DraggingAButtonInsideAScrollViewScrollsInsteadOfClicking)
{
    GameObject* view = Box("View", {0, 0}, {200, 200});
    view->AddComponent<RectMask>();
    // Content spans y -400 to 200, of which the view shows 0 to 200. Item, 500 up inside it,
    // therefore appears at 100 to 150, right under the start of the drag.
    GameObject* content = Box("Content", {0, -400}, {200, 600}, view);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    // With inertia the content could glide on after the release, and the exact position below
    // would not hold.
    scroll->inertia = false;
    GameObject* item = Box("Item", {0, 500}, {200, 50}, content);
    int clicks = 0;
    auto* b = item->AddComponent<Button>();
    b->onClick.AddListener([&] { ++clicks; });

    Drag({100, 120}, {100, 180});  // the content follows the finger up
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->pressed());
    // The finger moved up 60, from -400 to -340. The full distance counts, with nothing lost to
    // the drag threshold. The press began on the button, which has to let go of it when the scroll
    // view takes over.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition.y, -340);
}

TEST_F(UiEvents, ScriptCommandsClickTypeAndCheckWidgetsByPath)
{
    GameObject* menu = Box("Menu", {0, 0}, {300, 300});
    int clicks = 0;
    Box("Restart", {0, 0}, {100, 40}, menu)->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    std::string error;
    EXPECT_TRUE(RunUiScriptCommand({"ui", "click", "Canvas/Menu/Restart"}, error)) << error;
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(RunUiScriptCommand({"ui", "expect", "Canvas/Menu", "visible", "==", "true"}, error)) << error;

    const struct { const char* name; std::vector<std::string> words; const char* message; } kBad[] = {
        {"missing object", {"ui", "click", "Canvas/Menu/Quit"}, "no UI object \"Canvas/Menu/Quit\""},
        {"no path", {"ui", "click"}, "ui click needs an object path"},
        {"unknown", {"ui", "wobble"}, "unknown ui command \"wobble\""},
        {"not clickable", {"ui", "click", "Canvas/Menu"}, "nothing at \"Canvas/Menu\" takes a click"},
        {"no such property", {"ui", "expect", "Canvas/Menu", "value", "==", "1"}, "\"Canvas/Menu\" has no UI property \"value\""},
        {"failed expectation", {"ui", "expect", "Canvas/Menu", "visible", "==", "false"}, "\"Canvas/Menu\" visible: expected == false, got true"},
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        // Cleared for every case, so a command that failed without a message could not pass on the
        // text of the one before.
        error.clear();
        EXPECT_FALSE(RunUiScriptCommand(c.words, error));
        EXPECT_EQ(error, c.message);
    }
    menu->SetActive(false);
    EXPECT_FALSE(RunUiScriptCommand({"ui", "click", "Canvas/Menu/Restart"}, error));
    // The object is still found by its path while its parent is inactive, so the message is a
    // different one from that for a missing object, and no click is sent.
    EXPECT_EQ(error, "\"Canvas/Menu/Restart\" is hidden");
    EXPECT_EQ(clicks, 1);
}

}  // namespace plinthar::test

namespace plinthar::test {

TEST_F(UiEvents, EveryHandlerOnThePressedObjectHearsItAndTriggersReport)
{
    GameObject* go = Box("Cell", {0, 0}, {100, 100});
    int clicks = 0;
    std::vector<std::string> log;
    // Button and EventTrigger sit on the same object and both take clicks, so delivery must not
    // stop at the first handler found.
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto* trigger = go->AddComponent<EventTrigger>();
    trigger->onPointerEnter.AddListener([&] { log.push_back("enter"); });
    trigger->onPointerDown.AddListener([&] { log.push_back("down"); });
    trigger->onPointerClick.AddListener([&] { log.push_back("click"); });
    trigger->onPointerExit.AddListener([&] { log.push_back("exit"); });
    Click({50, 50}, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "click", "exit"}));
    // The trigger's listeners get no arguments; the position is read from the last event, which
    // stays available after the finger has left.
    EXPECT_EQ(trigger->lastEvent().position, (Vector2{50, 50}));
}

TEST_F(UiEvents, ToggleGroupsKeepOneOn)
{
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = Box("T" + std::to_string(i), {float(i) * 50, 0}, {40, 40})->AddComponent<Toggle>();
        // Setting the pointer is all it takes to join: the group learns of its toggles without a
        // separate call.
        t[i]->group = group;
    }
    Click({20, 20});
    Click({70, 20});
    EXPECT_FALSE(t[0]->isOn);
    EXPECT_TRUE(t[1]->isOn);
    Click({70, 20});  // the one that is on stays on
    EXPECT_EQ(group->activeToggle(), t[1]);
    group->allowSwitchOff = true;
    Click({70, 20});
    // With switching off allowed, the same click that was refused before now leaves no toggle on,
    // which the group reports as null.
    EXPECT_EQ(group->activeToggle(), nullptr);
}

}  // namespace plinthar::test

namespace plinthar::test {

TEST_F(UiEvents, ATouchFromTheInputLayerClicksOnceAndTheMouseClicksToo)
{
    // From here on the UI takes its pointers from Input while frames run; the tests above call
    // ui() or the script commands directly.
    ui().readInput = true;
    int clicks = 0;
    Box("Button", {100, 100}, {100, 50})->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto frames = [&](int n) { world.Frames(n); };

    // A finger also drives the primary pointer; the UI must not count both.
    Input::InjectTouch(0, TouchPhase::Began, {150, 125});
    frames(2);
    // Id 0 is the finger that was injected, still down on the button.
    EXPECT_TRUE(ui().IsPressHeldOnUi(0));
    Input::InjectTouch(0, TouchPhase::Ended, {150, 125});
    frames(3);
    EXPECT_EQ(clicks, 1);

    Input::InjectPointerMove({150, 120});
    Input::InjectPointerButton(0, true);
    frames(2);
    Input::InjectPointerButton(0, false);
    frames(2);
    EXPECT_EQ(clicks, 2);
    // Lifting the mouse button does not end the hover: the mouse still rests at {150, 120}, inside
    // the button, whereas a finger is gone once it is lifted.
    EXPECT_TRUE(ui().IsPointerOverUi(-1));
}

}  // namespace plinthar::test

namespace plinthar::test {

TEST_F(UiEvents, APanelOpeningUnderAStillMouseIsHovered)
{
    ui().readInput = true;
    Input::InjectPointerMove({50, 50});
    world.Frames(1);
    EXPECT_FALSE(ui().IsPointerOverUi(-1));
    GameObject* panel = Box("Panel", {0, 0}, {100, 100});
    // No pointer event is injected here. The hover has to be worked out again each frame from the
    // last mouse position, or a panel that opens or closes under a still mouse would go unnoticed.
    world.Frames(1);
    EXPECT_TRUE(ui().IsPointerOverUi(-1));
    panel->SetActive(false);
    world.Frames(1);
    EXPECT_FALSE(ui().IsPointerOverUi(-1));
}

}  // namespace plinthar::test
