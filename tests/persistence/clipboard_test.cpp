// Copy and paste of the area selection, within a world and into the next one.
#include <gtest/gtest.h>

#include "core/world/selecting.h"
#include "devices/activate.h"
#include "devices/cables.h"
#include "devices/switches.h"
#include "living/human_behaviour.h"
#include "platform/core/templates.h"
#include "core/world/physical_object.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "persistence/clipboard.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"
#include "tools/pin.h"
#include "tools/probes/item_links.h"

namespace plinthar {
namespace {

// Runs the clipboard against a live test world: things are spawned, put by hand into the selection
// list, taken with Copy and set down again with Paste. Paste works from a copy kept apart from the
// selected objects, so it can run again after the originals are destroyed and after a scene load.
// The tests then step frames, so that pins and cables take hold, and judge the outcome by
// searching the scene by name or component. Count and Wire are the helpers for that: one counts
// live objects of a name, the other strings a cable between two things.
int Count(const std::string& name)
{
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>())
        if (t->gameObject().name == name && !t->gameObject().IsDestroying()) ++n;
    return n;
}

// Two planks welded by a pin are copied with their pin; each paste adds the
// items and a pin that holds them again, even after the originals are gone and
// in a freshly loaded world. Items without a template are left out.
TEST(Clipboard, ASelectionIsPastedWithItsPinsAsOftenAsWanted)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto a = world.Spawn("Plank", {0, 3});
    auto b = world.Spawn("Plank", {0.5f, 3.2f}, 30);
    // Set before the copy so that the first pasted plank can be checked for the same body type.
    a.Get<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    auto pin = world.Spawn("Pin", {0.3f, 3.1f});
    world.Frames(2);
    // The copy is only worth testing once the pin has really connected, which happens in the
    // frames after its spawn.
    ASSERT_TRUE(pin.Get<Pin>().con);
    // The third selected object has no template behind its name, so Copy must answer 2 and not 3.
    GameObject* loose = GameObject::Create("NoTemplate");
    Selecting::selectedObjects.get() = {Ref<GameObject>(&a.object()), Ref<GameObject>(&b.object()), Ref<GameObject>(loose)};
    const float turned = b->transform().rotation();
    // Paste puts the middle of the copied things at the given point. With planks at x 0 and 0.5
    // the middle is 0.25, so a paste at 5 puts the first plank at 5 + 0 - 0.25 = 4.75.
    const float middleX = (a->transform().position().x + b->transform().position().x) / 2;
    ASSERT_EQ(Clipboard::Copy(), 2);
    EXPECT_EQ(Clipboard::copied().savedPinPos.size(), 1u);

    std::vector<GameObject*> pasted = Clipboard::Paste({5, 4});
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_NEAR(pasted[0]->transform().position().x, 5 + a->transform().position().x - middleX, 1e-3);
    EXPECT_NEAR(pasted[1]->transform().rotation(), turned, 1e-3);
    world.Frames(1);
    EXPECT_EQ(RigidbodyOf(*pasted[0])->bodyType, RigidbodyType2D::Static);
    Destroy(&a.object());
    Destroy(&b.object());
    world.Frames(2);
    EXPECT_EQ(Clipboard::Paste({-5, 4}).size(), 2u);
    world.Step(1);
    // Two planks from each of the two pastes; the originals are gone by now.
    EXPECT_EQ(Count("Plank"), 4);
    EXPECT_EQ(FindObjectsOfType<Pin>().size(), 2u) << "the original pin went with its planks";
    for (Pin* p : FindObjectsOfType<Pin>()) EXPECT_TRUE(p->con);

    world.world().LoadSceneNow("Ground");
    // The list still refers to objects of the scene just left, so it is emptied by hand to give
    // Copy nothing to take.
    Selecting::selectedObjects->clear();
    EXPECT_EQ(Clipboard::Copy(), 0) << "an empty selection keeps the old copy";
    EXPECT_EQ(Clipboard::Paste({0, 4}).size(), 2u);
    world.Frames(2);
    // The scene load removed the four earlier planks, so just this paste is counted, with its one
    // pin.
    EXPECT_EQ(Count("Plank"), 2);
    EXPECT_EQ(FindObjectsOfType<Pin>().size(), 1u);
}

// Puts each end of the line on its target before attaching that end, first end 0 and then end 1.
// The kind must name an existing template, since the instance is made from whatever Find returns.
CableEnds* Wire(const char* kind, Transform& a, Transform& b)
{
    GameObject* copy = Instantiate(Templates::Find(kind), Vector3{0, 0, 0}, 0);
    CableEnds* cable = CableEnds::Of(*copy);
    cable->lr->SetPosition(0, a.position());
    cable->AttachEnd(0, a);
    cable->lr->SetPosition(1, b.position());
    cable->AttachEnd(1, b);
    return cable;
}

// A copy takes a whole person for one selected part (torn limbs stay torn),
// and only the cables between copied things: the pasted button switches the
// pasted lamp, the original lamp stays dark, the bag that was left out keeps
// its one pipe.
TEST(Clipboard, PeopleAndTheCablesBetweenCopiedThingsComeAlong)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto button = world.Spawn("PushButton", {-6, 1});
    auto lamp = world.Spawn("Lamp", {-4, 1});
    auto bag = world.Spawn("BloodBag", {-2, 1});
    auto person = world.Spawn("Human", {0, 1.2f});
    world.Frames(1);
    HumanBehaviour& human = person.Get<HumanBehaviour>();
    // Parts 1 and 2 are indexed below.
    ASSERT_GE(human.parts.size(), 3u);
    Wire("SignalCable", button->transform(), lamp->transform());
    // This cable leads from an unselected bag to a selected person, so one of its ends lies
    // outside the copy.
    Wire("BloodCable", bag->transform(), human.parts[0]->transform());
    world.Frames(2);
    GameObject* torn = human.parts.back().Get();
    ASSERT_TRUE(torn);
    auto* joint = torn->GetComponent<HingeJoint2D>();
    ASSERT_TRUE(joint);
    // Removing the hinge tears the last part off; the frame after it passes before the copy is
    // taken.
    Destroy(joint);
    world.Frames(1);

    // Two parts of the same person are selected on purpose: they must add one person to the count,
    // not two.
    Selecting::selectedObjects.get() = {Ref<GameObject>(&button.object()), Ref<GameObject>(&lamp.object()), Ref<GameObject>(human.parts[1].Get()),
                                        Ref<GameObject>(human.parts[2].Get())};
    lamp.Get<SpriteRenderer>().color = Color{0.5f, 1, 0.5f, 1};  // the selection's tint
    ASSERT_EQ(Clipboard::Copy(), 3) << "two items and one person";
    EXPECT_EQ(Clipboard::copied().savedSignalFirstConnection.size(), 1u);
    EXPECT_TRUE(Clipboard::copied().savedBloodFirstConnection.empty()) << "the bag was not copied";

    std::vector<GameObject*> pasted = Clipboard::Paste({0, 6});
    ASSERT_EQ(pasted.size(), 3u);
    world.Frames(3);
    EXPECT_EQ(FindObjectsOfType<HumanBehaviour>().size(), 2u);
    // The original cable and its pasted twin.
    EXPECT_EQ(FindObjectsOfType<SignalCableBehaviour>().size(), 2u);
    EXPECT_EQ(bag.Get<BloodBagBehaviour>().pipes.size(), 1u);
    HumanBehaviour* copy = pasted[2]->GetComponent<HumanBehaviour>();
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->parts.size(), human.parts.size());
    // Passes both when the copied part is missing and when it is there without a hinge; the null
    // check comes first so that a missing part is not dereferenced.
    EXPECT_FALSE(copy->parts.back() && copy->parts.back()->GetComponent<HingeJoint2D>()) << "the torn limb stays torn";

    // The tint put on the lamp before copying has red 0.5 and green 1. Comparing with startColor
    // shows that the paste took the lamp's own colour and not the one it had while selected.
    EXPECT_EQ(pasted[1]->GetComponent<SpriteRenderer>()->color.g, lamp.Get<PhysicalObject>().startColor.g) << "copies are not born green";
    EXPECT_EQ(pasted[1]->GetComponent<SpriteRenderer>()->color.r, lamp.Get<PhysicalObject>().startColor.r);
    // Had the pasted cable been tied to the originals, this press would light the wrong lamp or
    // none, so both lamps are checked.
    pasted[0]->GetComponent<Activate>()->CallActivate();
    world.Frames(2);
    EXPECT_TRUE(pasted[1]->GetComponent<FlashlightBehaviour>()->isEnabled);
    EXPECT_FALSE(lamp.Get<FlashlightBehaviour>().isEnabled);
}

}  // namespace
}  // namespace plinthar
