// A button in the world: a press on it raises its event, which can show and hide things.
#include <gtest/gtest.h>

#include "frontend/world_button.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "support/player.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

// A button is pressed beside its collider, then on it, then again after one of its listed objects
// is destroyed. Its event carries a call by name that flips the listed objects and a listener that
// counts, so a missed press can be told from a failed flip.
TEST(WorldButton, APressRaisesItsEventAndCanFlipWhatItOpens)
{
    TestWorld world;
    GameObject* button = GameObject::Create("Lever");
    button->transform().SetPosition({1, 1, 0});
    button->AddComponent<BoxCollider2D>()->size = {1, 1};
    auto* wb = button->AddComponent<WorldButton>();
    GameObject* door = GameObject::Create("Door");
    GameObject* hatch = GameObject::Create("Hatch");
    hatch->SetActive(false);
    wb->openMassive = {door, hatch};
    wb->onUse.calls.push_back(UiCall{button, "WorldButton", "ChangeActiveSelf"});
    int heard = 0;
    wb->onUse.AddListener([&heard] { ++heard; });
    world.Frames(1);

    PressAt(world, {4, 4});  // beside it: nothing
    Release(world);
    EXPECT_EQ(heard, 0);
    // The box spans 0.5 to 1.5 on both axes, so this off-centre point lies inside it.
    PressAt(world, {1.2f, 0.9f});
    Release(world);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(hatch->activeSelf());

    Destroy(hatch);
    world.Frames(1);
    PressAt(world, {1, 1});
    Release(world);
    EXPECT_EQ(heard, 2) << "a vanished object in its list is passed over";
    EXPECT_TRUE(door->activeSelf());
}

}  // namespace
}  // namespace plinthar::test
