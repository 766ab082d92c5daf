// Pins: what a pin joins, how it holds, and how it lets go.
#include "support/manager_scene.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "tools/pin.h"

namespace plinthar::test {
namespace {

class PinTest : public ManagerScene {
protected:
    Pin* PlacePin(Vector2 at, const std::string& kind, float breakForce = 10000)
    {
        GameObject* go = GameObject::Create("Pin");
        go->transform().SetPosition(at);
        auto* pin = go->AddComponent<Pin>();
        pin->saveLoaded = true;  // keeps the kind given here
        pin->pinType = kind;
        pin->breakForce = breakForce;
        return pin;
    }
    static bool Collide(GameObject* a, GameObject* b)
    {
        return !Physics2D::GetIgnoreCollision(a->GetComponent<Collider2D>(), b->GetComponent<Collider2D>());
    }
};

// Two or three crossing planks: the pin chains them (1 to 2, 2 to 3) with
// hinges or welds, rides on the last one and keeps them from colliding.
TEST_F(PinTest, APinChainsTheItemsUnderItAndRidesOnTheLast)
{
    const struct { const char* kind; int items; } kCases[] = {{"default", 2}, {"fixed", 2}, {"default", 3}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.items));
        std::vector<GameObject*> planks;
        for (int i = 0; i < c.items; ++i) planks.push_back(Item("Plank", {float(i) * 0.3f, 3}, {2, 0.2f}));
        Ref<GameObject> pin(&PlacePin({0.3f, 3}, c.kind)->gameObject());
        world.Frames(2);
        Pin* p = pin->GetComponent<Pin>();
        ASSERT_TRUE(p->con);
        EXPECT_EQ(int(p->joints.size()), c.items - 1);
        for (int i = 0; i + 1 < c.items; ++i) {
            Joint2D* j = p->joints[size_t(i)].Get();
            ASSERT_NE(j, nullptr);
            EXPECT_EQ(&j->gameObject(), planks[size_t(i)]);
            EXPECT_EQ(j->connectedBody.Get(), planks[size_t(i) + 1]->GetComponent<Rigidbody2D>());
            EXPECT_EQ(dynamic_cast<FixedJoint2D*>(j) != nullptr, std::string(c.kind) == "fixed");
        }
        EXPECT_EQ(pin->transform().parent(), &planks.back()->transform());
        EXPECT_FALSE(Collide(planks[0], planks[1]));
        for (GameObject* g : planks) Destroy(g);
        world.Frames(2);
        EXPECT_FALSE(pin) << "the pin goes with its item";
    }
}

// A pin over one item holds it to the background: a plank pinned at its end hangs there.
TEST_F(PinTest, APinOverOneItemHoldsItToTheBackground)
{
    GameObject* plank = Item("Plank", {0, 4}, {2, 0.2f});
    PlacePin({-0.9f, 4}, "default");
    world.Step(3);
    Vector3 end = plank->transform().TransformPoint({-0.9f, 0, 0});
    EXPECT_NEAR(end.x, -0.9f, 0.05f);
    EXPECT_NEAR(end.y, 4, 0.05f);
    EXPECT_LT(plank->transform().position().y, 3.8f) << "it swings down about the pin";
}

// Undoing or deleting a pin gives back the collisions and removes the joints;
// a pin whose joint the physics breaks removes itself.
TEST_F(PinTest, APinThatIsRemovedOrBrokenLetsGo)
{
    GameObject* a = Item("A", {0, 3}, {2, 0.2f});
    GameObject* b = Item("B", {0.5f, 3}, {2, 0.2f});
    Pin* pin = PlacePin({0.3f, 3}, "fixed");
    world.Frames(2);
    ASSERT_TRUE(pin->con);
    Ref<Joint2D> joint = pin->joints[0];
    Destroy(&pin->gameObject());
    world.Frames(2);
    EXPECT_FALSE(joint);
    EXPECT_TRUE(Collide(a, b));

    // A weak pin holding a heavy crate to the background snaps.
    GameObject* crate = Item("Crate", {6, 3});
    crate->GetComponent<Rigidbody2D>()->mass = 50;
    Ref<GameObject> weak(&PlacePin({6, 3}, "default", 5)->gameObject());
    world.Frames(1);
    EXPECT_TRUE(weak);
    world.Step(1);
    EXPECT_FALSE(weak);
    EXPECT_LT(crate->transform().position().y, 2.5f);
}

// Nothing under a pin: it keeps looking and joins what comes under it.
TEST_F(PinTest, APinOverNothingWaitsForAnItem)
{
    Pin* pin = PlacePin({3, 6}, "default");
    world.Frames(5);
    EXPECT_FALSE(pin->con);
    Item("Crate", {3, 6});
    world.Frames(2);
    EXPECT_TRUE(pin->con);
}

}  // namespace
}  // namespace plinthar::test
