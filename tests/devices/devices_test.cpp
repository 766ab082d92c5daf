// The switching protocol, signals along cables, the cable tool, the four cable
// kinds, the wire remover and the blood bag, on the game's own device templates.
#include <gtest/gtest.h>

#include "catalogue/spawner.h"
#include "support/manager_scene.h"
#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/switches.h"
#include "living/living_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/physics/joint2d.h"
#include "platform/render/line_renderer.h"

namespace plinthar::test {
namespace {

// Fixture for the device tests: it adds a cable tool and a catalogue spawner to the manager scene.
// Cables can be made in two ways: through the pointer, with SelectCable, Press, MoveTo and
// Release, which exercises the tool, or through Wire, which skips the pointer when only the
// behaviour of a finished cable matters.
class DevicesTest : public ManagerScene {
protected:
    DevicesTest()
    {
        cableTool = CableTool::AddTo(*tools);
        GameObject* catalogue = GameObject::Create("Catalogue");
        spawner = catalogue->AddComponent<Spawner>();
        // One frame passes so that the tool and the spawner are running before a test body begins.
        world.Frames(1);
    }

    // Returns null when nothing was spawned. The plain pointer does not notice the object being
    // destroyed later, so a test whose object may go away first takes a Ref.
    GameObject* Place(const std::string& name, Vector2 at)
    {
        Spawned s = world.Spawn(name, at);
        return s.Alive() ? &s.object() : nullptr;
    }
    static bool LampOn(GameObject* lamp) { return lamp->GetComponent<FlashlightBehaviour>()->isEnabled; }
    static Activate& ActivationOf(GameObject* go) { return *go->GetComponent<Activate>(); }
    static Vector2 At(GameObject* go) { return go->transform().position(); }

    /// A cable of `kind` from `a` to `b`, made as the tool makes it, without the pointer.
    CableEnds* Wire(const char* kind, Transform& a, Transform& b)
    {
        // The copy comes from the template named by kind, so one helper serves signal, fixed, data
        // and blood cables alike.
        GameObject* copy = Instantiate(Templates::Find(kind), Vector3{0, 0, 0}, 0);
        CableEnds* cable = CableEnds::Of(*copy);
        // Both points of the line are set before the ends are attached, so the cable already
        // reaches from a to b at that moment.
        cable->lr->SetPosition(0, a.position());
        cable->lr->SetPosition(1, b.position());
        // End 0 belongs to a and end 1 to b. The order matters to callers: a signal runs only from
        // end 0 towards end 1.
        cable->AttachEnd(0, a);
        cable->AttachEnd(1, b);
        return cable;
    }
    static int Live(const std::string& name)
    {
        int n = 0;
        // Objects already marked for destruction are skipped, so a cable counts as gone as soon as
        // it is on its way out.
        for (GameObject* go : GameObject::FindAllByPath(name)) n += !go->IsDestroying();
        return n;
    }

    CableTool* cableTool = nullptr;
    Spawner* spawner = nullptr;
};

// ---- the protocol ----------------------------------------------------------------

TEST_F(DevicesTest, RequestsOfOneFrameCollapseIntoOneAndRunAfterTheFrameStep)
{
    GameObject* lamp = Place("Lamp", {0, 0});
    world.Frames(2);
    Activate& a = ActivationOf(lamp);
    a.CallActivate();  // the tool and the hotkey in one frame
    a.CallActivate();
    EXPECT_FALSE(LampOn(lamp));  // never called directly
    // The request is carried out within this one frame. Had the two calls been two toggles, the
    // lamp would be off again after it.
    world.Frames(1);
    EXPECT_TRUE(LampOn(lamp));
    EXPECT_TRUE(a.isEnabled);
    // The pending mark is cleared once the request has been handled, so the five frames below do
    // not toggle the lamp again.
    EXPECT_FALSE(a.activated);
    world.Frames(5);
    EXPECT_TRUE(LampOn(lamp));
    a.CallActivate();
    world.Frames(1);
    EXPECT_FALSE(LampOn(lamp));
    EXPECT_FALSE(a.isEnabled);
    // A disabled component keeps the request pending.
    a.SetEnabled(false);
    a.CallActivate();
    world.Frames(3);
    EXPECT_FALSE(LampOn(lamp));
    a.SetEnabled(true);
    // No new call is made here: the request left while the component was disabled is the one that
    // runs now.
    world.Frames(1);
    EXPECT_TRUE(LampOn(lamp));
}

TEST_F(DevicesTest, AnOperationThatDoesNotExistIsReportedOnceAndDoesNothing)
{
    GameObject* tpl = Instantiate(Templates::Find("Lamp"), Vector3{0, 0, 0}, 0);
    tpl->name = "Broken Lamp";
    // The operation name is spoiled before the twin is made, so the twin is cloned from a lamp
    // that is already broken.
    ActivationOf(tpl).voidName = "Explode";
    GameObject* twin = Instantiate(tpl, Vector3{1, 0, 0}, 0);
    world.Frames(1);
    // The error count keeps running across tests, so only the difference from this value is
    // meaningful.
    const int errors = Log::errorCount();
    for (int i = 0; i < 3; ++i) {
        ActivationOf(tpl).CallActivate();
        ActivationOf(twin).CallActivate();
        world.Frames(1);
    }
    // Three rounds on two lamps make six requests, yet the count rises by one: the report is
    // neither per request nor per object.
    EXPECT_EQ(Log::errorCount(), errors + 1);
    EXPECT_FALSE(LampOn(tpl));
    EXPECT_TRUE(ActivationOf(tpl).isEnabled);  // the flag still flips: three requests
}

TEST_F(DevicesTest, SwitchingOffStopsTheRunningSoundAtOnceAndOnRestartsIt)
{
    GameObject* lamp = Place("Lamp", {0, 0});
    world.Frames(1);
    Activate& a = ActivationOf(lamp);
    AudioSource* aud = a.aud.Get();
    // The test needs both clips: the first is the switch sound, the second the loop that follows
    // it.
    ASSERT_TRUE(aud && a.audioClip && a.secondAudioClip);
    a.CallActivate();
    world.Frames(1);
    EXPECT_EQ(aud->clip, a.audioClip);
    // Waiting 0.05 s beyond the clip's length makes sure that the change to the looping clip is
    // due.
    world.Step(a.audioClip->length + 0.05f);
    EXPECT_EQ(aud->clip, a.secondAudioClip);
    EXPECT_TRUE(aud->loop);
    a.CallActivate();
    world.Frames(1);
    // An empty clip, and not merely a stopped one, shows that switching off also dropped what was
    // to be played.
    EXPECT_FALSE(aud->clip);
    EXPECT_FALSE(aud->loop);
    // Off before the switch sound ended: the loop never starts.
    a.CallActivate();
    world.Frames(1);
    a.CallActivate();
    world.Frames(1);
    // This passes the moment at which the loop would have begun, counted from the switch-on that
    // was cancelled.
    world.Step(a.audioClip->length + 0.05f);
    EXPECT_FALSE(aud->clip);
    EXPECT_FALSE(aud->loop);
}

// ---- signals ---------------------------------------------------------------------

TEST_F(DevicesTest, SignalsRunFromACablesFirstEndOnlyAndOnlyFromTheSendersOwnObject)
{
    GameObject* button = Place("PushButton", {-2, 0});
    GameObject* forward = Place("Lamp", {0, 0});
    GameObject* backward = Place("Lamp", {2, 0});
    GameObject* fromChild = Place("Lamp", {4, 0});
    // The part is a child of the button but an object of its own, so a cable starting on it does
    // not start on the sender.
    GameObject* part = GameObject::Create("Part", &button->transform());
    Wire("SignalCable", button->transform(), forward->transform());
    // Here the button sits at the second end, the receiving side, so its press must not travel
    // back to this lamp.
    Wire("SignalCable", backward->transform(), button->transform());
    Wire("SignalCable", part->transform(), fromChild->transform());
    world.Frames(2);
    ActivationOf(button).CallActivate();
    world.Frames(3);
    EXPECT_TRUE(LampOn(forward));
    EXPECT_FALSE(LampOn(backward));
    EXPECT_FALSE(LampOn(fromChild));
}

TEST_F(DevicesTest, CableLoopsEndAndEveryDeviceFiresOncePerPress)
{
    // Two buttons wired to each other, each with a lamp; a third button wired to itself.
    GameObject* a = Place("PushButton", {-4, 0});
    GameObject* b = Place("PushButton", {-2, 0});
    GameObject* self = Place("PushButton", {0, 0});
    GameObject* lampA = Place("Lamp", {2, 0});
    GameObject* lampB = Place("Lamp", {3, 0});
    GameObject* lampSelf = Place("Lamp", {4, 0});
    Wire("SignalCable", a->transform(), b->transform());
    Wire("SignalCable", b->transform(), a->transform());
    Wire("SignalCable", a->transform(), lampA->transform());
    Wire("SignalCable", b->transform(), lampB->transform());
    // Both ends are on the same button, the shortest loop possible: its own signal comes straight
    // back to it.
    Wire("SignalCable", self->transform(), self->transform());
    Wire("SignalCable", self->transform(), lampSelf->transform());
    world.Frames(2);
    ActivationOf(a).CallActivate();
    ActivationOf(self).CallActivate();
    // Two seconds give a signal that keeps circling time to show itself. A lamp that is on has
    // been toggled an odd number of times, so a second pass would leave it off.
    world.Step(2);
    EXPECT_TRUE(LampOn(lampA));     // toggled once
    EXPECT_TRUE(LampOn(lampB));     // the press came through once; the one back was ignored
    EXPECT_TRUE(LampOn(lampSelf));  // no oscillation
    EXPECT_FALSE(ActivationOf(a).activated);
    // A later press is accepted again, so the earlier one has not left the button blocked.
    ActivationOf(self).CallActivate();
    world.Step(1);
    EXPECT_FALSE(LampOn(lampSelf));

    // Frames slower than the buttons' cooldown: the press coming back is still ignored.
    ActivationOf(b).CallActivate();
    // Twenty frames of 0.25 s cover five seconds. Both lamps were on after the first press, so one
    // more toggle each leaves them off.
    world.world().StepFrames(20, 0.25);
    EXPECT_FALSE(LampOn(lampB));  // pressed once more: off
    EXPECT_FALSE(LampOn(lampA));  // reached once: off
    // Another five seconds without a press: a signal still travelling round the loop would flip a
    // lamp by now.
    world.world().StepFrames(20, 0.25);
    EXPECT_FALSE(LampOn(lampA));
    EXPECT_FALSE(LampOn(lampB));
}

// ---- the cable tool --------------------------------------------------------------

TEST_F(DevicesTest, TheCableToolJoinsThePressedItemToTheReleasedOneAndUndoRemovesIt)
{
    GameObject* button = Place("PushButton", {-2, 0});
    GameObject* lamp = Place("Lamp", {1, 0});
    world.Step(0.5f);
    // Drawn slowly: holding the press on the button does not open its menu.
    tools->SelectCable(int(CableType::Signal));
    Press(At(button));
    world.Step(1);
    MoveTo(At(lamp), 2);
    Release();
    world.Frames(2);
    EXPECT_FALSE(Manager::contextMenuOpened);
    // Asserted before the list is indexed below, as without a cable there would be no first
    // element.
    ASSERT_EQ(Live("SignalCable"), 1);
    auto* cable = GameObject::FindAllByPath("SignalCable")[0]->GetComponent<SignalCableBehaviour>();
    // Each end is an object of its own, parented to the item it joins. This is how the ends move
    // along when an item moves.
    EXPECT_EQ(cable->first->parent(), &button->transform());
    EXPECT_EQ(cable->first->gameObject().name, "1 cable connection");
    EXPECT_EQ(cable->second->parent(), &lamp->transform());
    EXPECT_EQ(cable->second->gameObject().name, "2 cable connection");
    EXPECT_TRUE(cable->deleter);
    EXPECT_FALSE(cable->deleter->activeSelf());  // shown only in wire-remover mode
    EXPECT_EQ(cable->lr->GetPosition(1).x, cable->second->position().x);
    // The new cable is the spawner's latest entry, so the Undo below removes the cable and leaves
    // the button and the lamp.
    ASSERT_FALSE(spawner->spawned.empty());
    EXPECT_EQ(spawner->spawned.back().Get(), &cable->gameObject());

    // The line follows its ends.
    lamp->transform().SetPosition({1.5f, 1});
    world.Frames(2);
    EXPECT_NEAR(cable->lr->GetPosition(1).x, cable->second->position().x, 1e-4);

    spawner->Undo();
    world.Frames(2);
    EXPECT_EQ(Live("SignalCable"), 0);
    // The cable's cutting handle has to leave the tool's list together with the cable.
    EXPECT_TRUE(tools->wireDeleters.empty());
}

TEST_F(DevicesTest, ACableLetGoOnNothingOnItsOwnItemOrAfterItsItemWentLeavesNothing)
{
    struct Case { const char* name; int release; };  // 0 nothing, 1 own item, 2 first item destroyed mid-drag
    for (Case c : {Case{"on nothing", 0}, Case{"on its own item", 1}, Case{"first item gone", 2}}) {
        SCOPED_TRACE(c.name);
        GameObject* crate = Item("Crate", {0, 0});
        const Ref<GameObject> crateRef = crate;  // taken now: the crate may be freed by the frames below
        world.Frames(2);
        tools->SelectCable(int(CableType::Signal));
        Press({0, 0});
        // Pressing alone already creates the cable, so each case starts with a live one that must
        // be gone after the release.
        ASSERT_EQ(Live("SignalCable"), 1);
        // The item goes while the button is held, so the release happens where the crate used to
        // be.
        if (c.release == 2) Destroy(crate);
        // At {3, 3} there is nothing, while {0.2, 0.1} is still within the crate placed at the
        // origin.
        MoveTo(c.release == 0 ? Vector2{3, 3} : Vector2{0.2f, 0.1f}, 2);
        Release();
        world.Frames(2);
        EXPECT_EQ(Live("SignalCable"), 0);
        // The ends are separate objects and could outlive the cable, so they are counted on their
        // own.
        EXPECT_EQ(Live("1 cable connection"), 0);
        EXPECT_EQ(Live("2 cable connection"), 0);
        // In the third case the crate has gone already and the Ref yields null; in the other two
        // it is removed here for the next round.
        if (GameObject* left = crateRef.Get()) Destroy(left);
        world.Step(0.5f);
    }
}

TEST_F(DevicesTest, ACableGoesWithEitherEndsItemAndTheWireRemoverCutsIt)
{
    for (int removed = 0; removed < 3; ++removed) {  // first item, second item, cut at the handle
        SCOPED_TRACE(removed);
        GameObject* a = Item("A", {-1, 0});
        GameObject* b = Item("B", {2, 0});
        const Ref<GameObject> refs[] = {a, b};  // taken now: either may be freed by the frames below
        Wire("SignalCable", a->transform(), b->transform());
        world.Frames(2);
        // Exactly one handle also shows that the previous round left none behind.
        ASSERT_EQ(tools->wireDeleters.size(), 1u);
        if (removed == 2) {
            // Handles are hidden outside this mode, so it has to be on before one can be pressed.
            tools->SelectWireRemover(true);
            GameObject* handle = tools->wireDeleters[0].Get();
            EXPECT_TRUE(handle->activeSelf());
            Press(handle->transform().position());
            Release();
        } else {
            Destroy(removed == 0 ? a : b);
            world.Frames(2);
        }
        world.Frames(1);
        EXPECT_EQ(Live("SignalCable"), 0);
        EXPECT_EQ(Live("WireDeleter"), 0);
        EXPECT_TRUE(tools->wireDeleters.empty());
        // The mode belongs to the shared tools object and would otherwise carry over into the next
        // round.
        tools->SelectWireRemover(false);
        for (const Ref<GameObject>& r : refs)
            if (GameObject* left = r.Get()) Destroy(left);
        world.Step(0.5f);
    }
}

// ---- fixed and data cables -------------------------------------------------------

TEST_F(DevicesTest, AFixedCableWeldsItsItemsButNeverEndsOnAScrew)
{
    GameObject* a = Item("A", {-1, 0});
    GameObject* b = Item("B", {1, 0});
    CableEnds* cable = Wire("FixedCable", a->transform(), b->transform());
    world.Frames(2);
    auto* joint = a->GetComponent<FixedJoint2D>();
    // The joint sits on the item at the first end and names the other item's body as its partner.
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->connectedBody.Get(), b->GetComponent<Rigidbody2D>());
    // The weld lasts only as long as the cable: destroying the cable has to take the joint off the
    // item.
    Destroy(&cable->gameObject());
    world.Frames(2);
    EXPECT_FALSE(a->GetComponent<FixedJoint2D>());

    GameObject* screw = Item("Screw", {3, 0});
    Wire("FixedCable", a->transform(), screw->transform());
    world.Frames(2);
    EXPECT_FALSE(a->GetComponent<FixedJoint2D>());
    EXPECT_EQ(Live("FixedCable"), 0);
    // Refusing the screw must clean up fully: no joint, no cable, and no end object left hanging
    // on the screw.
    EXPECT_EQ(screw->transform().childCount(), 0);
}

TEST_F(DevicesTest, ADataCableNamesItsEndsAfterTheValueItCarries)
{
    // kind selects the value in use: 0 the float f, 1 the int i, 2 the text s. sourceFirst says
    // which end the data item is on, and this changes the text: 2.5 stays "2.5" from the first end
    // but is rounded from the second, a half going to the even neighbour, so 2.5 gives "2" and 3.5
    // gives "4". -0.4 gives "0", without a minus sign.
    struct Case { const char* what; bool sourceFirst; int kind; float f; int i; const char* s; const char* expected; };
    const Case cases[] = {
        {"float from first", true, 0, 2.5f, 0, "", "2.5"},
        {"float from second, half to even", false, 0, 2.5f, 0, "", "2"},
        {"float from second, half up to even", false, 0, 3.5f, 0, "", "4"},
        {"negative float from second", false, 0, -0.4f, 0, "", "0"},
        {"int from first", true, 1, 0, 7, "", "7"},
        {"int from second", false, 1, 0, -12, "", "-12"},
        {"text", false, 2, 0, 0, "hello", "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* source = Item("Source", {-1, 0});
        GameObject* sink = Item("Sink", {1, 0});
        auto* data = source->AddComponent<DataBehaviour>();
        // Exactly one of the three flags is set, so the kind of value is never ambiguous.
        data->checkFloat = c.kind == 0;
        data->checkInt = c.kind == 1;
        data->checkString = c.kind == 2;
        data->floatValue = c.f;
        data->intValue = c.i;
        data->stringValue = c.s;
        CableEnds* cable = c.sourceFirst ? Wire("DataCable", source->transform(), sink->transform())
                                         : Wire("DataCable", sink->transform(), source->transform());
        world.Frames(2);
        // Both ends take the same name, whichever of them the data item is on.
        EXPECT_EQ(cable->first->gameObject().name, c.expected);
        EXPECT_EQ(cable->second->gameObject().name, c.expected);
        EXPECT_EQ(cable->first->tag(), "DataConnection");
        Destroy(source);
        Destroy(sink);
        world.Frames(2);
    }
}

// ---- blood -----------------------------------------------------------------------

TEST_F(DevicesTest, ABloodBagMovesBloodThroughEachOfItsCables)
{
    GameObject* bag = Place("BloodBag", {0, 0});
    GameObject* one = Place("Human", {-3, 1});
    GameObject* two = Place("Human", {3, 1});
    GameObject* android = Place("Android", {6, 1});
    ASSERT_TRUE(bag && one && two && android);
    auto* b = bag->GetComponent<BloodBagBehaviour>();
    auto* l1 = one->GetComponent<LivingBehaviour>();
    auto* l2 = two->GetComponent<LivingBehaviour>();
    CableEnds* c1 = Wire("BloodCable", bag->transform(), one->transform());
    Wire("BloodCable", two->transform(), bag->transform());  // either order
    world.Frames(2);
    // Each attached blood cable is one entry in pipes, whichever way round it was drawn.
    ASSERT_EQ(b->pipes.size(), 2u);
    EXPECT_EQ(c1->second->tag(), "Blood Connection");
    b->blood = 100;
    // Both people start at the same value, so equal results show an even split between the two
    // cables.
    l1->health = l2->health = 50;
    b->Push();
    world.Step(1);
    // Each cable moves 16 a second into its person; the bag loses 32.
    EXPECT_NEAR(l1->health, 66, 0.5);
    EXPECT_NEAR(l2->health, 66, 0.5);
    EXPECT_NEAR(b->blood, 68, 0.5);

    Destroy(&c1->gameObject());
    world.Frames(1);
    // Destroying a cable also removes its pipe; the bag must not go on feeding a person who is no
    // longer connected.
    EXPECT_EQ(b->pipes.size(), 1u);
    // Blood was still flowing during the frame above, so the second measurement starts from fresh
    // values and not from 66 and 68.
    float h1 = l1->health, h2 = l2->health, before = b->blood;
    world.Step(1);
    EXPECT_NEAR(l1->health, h1, 0.01);
    // With one cable left the person gains 8 in a second, where two cables gave 16 each. The flow
    // through a cable thus depends on how many there are: the bag lost 32 with two and loses 8
    // with one.
    EXPECT_NEAR(l2->health, h2 + 8, 0.5);
    EXPECT_NEAR(b->blood, before - 8, 0.5);

    // A bag on an android moves nothing.
    GameObject* bag2 = Place("BloodBag", {8, 0});
    auto* a = android->GetComponent<LivingBehaviour>();
    ASSERT_TRUE(a && a->isAndroid);
    Wire("BloodCable", bag2->transform(), android->transform());
    world.Frames(2);
    auto* b2 = bag2->GetComponent<BloodBagBehaviour>();
    // The android is set to 50 too, so a lack of change cannot be put down to full health.
    a->health = 50;
    b2->Push();
    world.Step(1);
    EXPECT_NEAR(a->health, 50, 0.01);
    EXPECT_NEAR(b2->blood, 50, 0.01);
}

}  // namespace
}  // namespace plinthar::test

namespace plinthar::test {
namespace {

// ---- the other switches ----------------------------------------------------------

TEST_F(DevicesTest, PressureAndContactButtonsSignalWhenSomethingLandsOnThem)
{
    for (const char* kind : {"PressureButton", "ContactButton"}) {
        SCOPED_TRACE(kind);
        // The receiver is a fuse: it burns out on the first signal, however often the crate bounces.
        GameObject* button = Place(kind, {-2, 0});
        GameObject* fusePlaced = Place("Fuse", {2, 0});
        const Ref<GameObject> fuse = fusePlaced;  // the fuse burns out and is freed
        Wire("SignalCable", button->transform(), fusePlaced->transform());
        // The button gets a second to settle, so that touching the ground is covered by the check
        // below.
        world.Step(1);
        EXPECT_TRUE(fuse);  // resting on the ground is no press
        // The crate starts above the button at the same x, so it falls straight onto it.
        GameObject* crate = Place("Crate", {-2, 1.2f});
        world.Step(2);
        EXPECT_FALSE(fuse);
        // The button and the crate are cleared away so that the second kind starts on free ground;
        // the fuse has already gone.
        for (GameObject* go : {button, crate}) Destroy(go);
        world.Frames(2);
    }
}

TEST_F(DevicesTest, TheFuseBurnsOutOnceAndTheRemoteOpensItsTriggerForATenthOfARealSecond)
{
    GameObject* fusePlaced = Place("Fuse", {0, 0});
    const Ref<GameObject> fuse = fusePlaced;  // the fuse burns out and is freed
    world.Frames(1);
    ActivationOf(fusePlaced).CallActivate();
    world.Frames(2);
    EXPECT_FALSE(fuse);
    // The sparks are an object apart from the fuse and are still there after it has gone. A single
    // one means that it burned out once.
    EXPECT_EQ(Live("FuseSparks"), 1);

    GameObject* remote = Place("RemoteController", {2, 0});
    world.Frames(1);
    // The trigger is a child reached through the remote's transform, which finds it although it is
    // inactive.
    GameObject* signal = &remote->transform().Find("Signal")->gameObject();
    EXPECT_FALSE(signal->activeSelf());
    Time::SetTimeScale(0);  // paused: the trigger still closes on time
    ActivationOf(remote).CallActivate();
    world.Frames(1);
    EXPECT_TRUE(signal->activeSelf());
    // Opening and closing also change the height of the trigger: 1 while it is open, 0 once it is
    // closed.
    EXPECT_EQ(signal->transform().localScale().y, 1);
    // Together with the frame before, this goes a little past the tenth of a second, leaving room
    // for whole frames.
    world.Step(0.14f);
    EXPECT_FALSE(signal->activeSelf());
    EXPECT_EQ(signal->transform().localScale().y, 0);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace plinthar::test
