// The rope tool: press on one item, let go on another.
#include "support/manager_scene.h"
#include "platform/physics/joint2d.h"
#include "tools/rope.h"

namespace plinthar::test {
namespace {

class RopeTest : public ManagerScene {
protected:
    RopeTest()
    {
        ropeTool = tools->gameObject().AddComponent<RopeTool>();
        Tools::ApplyPlacement(PlacementMode::Rope);
        world.Frames(1);
    }
    int Ropes() const { return int(FindObjectsOfType<Rope>().size()); }
    RopeTool* ropeTool = nullptr;
};

// A rope let go on a second item ties the two with a stiff spring at the
// points pressed; let go over nothing or on the same item, it is dropped.
TEST_F(RopeTest, ARopeTiesTwoItemsOrIsDropped)
{
    GameObject* beam = Item("Beam", {0, 3}, {3, 0.3f});
    beam->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    GameObject* crate = Item("Crate", {3, 0});
    world.Frames(1);

    const struct { Vector2 release; bool ties; } kCases[] = {{{6, 4}, false}, {{0.5f, 3}, false}, {{3, 0.2f}, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.release.x);
        world.Step(0.5f);  // no double press
        Press({1, 3});
        EXPECT_EQ(Ropes(), 1) << "the rope is drawn from the press";
        MoveTo(c.release, 2);
        Release();
        world.Frames(2);
        EXPECT_EQ(Ropes(), c.ties ? 1 : 0);
    }
    Rope* rope = FindObjectOfType<Rope>();
    ASSERT_NE(rope, nullptr);
    SpringJoint2D* spring = rope->joint.Get();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(&spring->gameObject(), beam);
    EXPECT_EQ(spring->connectedBody.Get(), crate->GetComponent<Rigidbody2D>());
    world.Step(2);
    EXPECT_GT(crate->transform().position().y, -0.2f) << "the crate hangs on";
    EXPECT_NEAR(Vector2(rope->onePos - Vector3(crate->transform().TransformPoint({0, 0.2f, 0}))).magnitude(), 0, 0.05f);

    // Deleting an end takes the rope and its spring along.
    Ref<SpringJoint2D> held(spring);
    Destroy(crate);
    world.Frames(2);
    EXPECT_EQ(Ropes(), 0);
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace plinthar::test
