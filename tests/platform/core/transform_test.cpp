// World placement through parents, mirroring and re-parenting.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace plinthar {
namespace {

// Compares x and y only; z is not looked at. The tolerance leaves room for the rounding of float
// sines and cosines.
void ExpectNear(Vector3 a, Vector3 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST(Transform, ChildPlacementThroughItsParent)
{
    test::TestWorld world;
    // The parent's scale acts first, then its rotation, then its position. In the last case the
    // child's (1, 0) is mirrored to (-1, 0) and then turned by 90 degrees to (0, -1). Its angle of
    // 30 becomes -30 under the mirror, and adding 90 gives 60.
    const struct {
        const char* name;
        Vector3 parentPos; float parentRot; Vector3 parentScale;
        Vector3 childLocal; float childRot;
        Vector3 childWorld; float childWorldRot;
    } kCases[] = {
        {"plain offset", {1, 2, 0}, 0, {1, 1, 1}, {1, 0, 0}, 10, {2, 2, 0}, 10},
        {"turned parent", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, 10, {0, 1, 0}, 100},
        {"scaled parent", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, {2, 3, 0}, 0},
        {"mirrored parent", {0, 0, 0}, 0, {-1, 1, 1}, {1, 0, 0}, 30, {-1, 0, 0}, -30},
        {"mirrored and turned", {0, 0, 0}, 90, {-1, 1, 1}, {1, 0, 0}, 30, {0, -1, 0}, 60},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* p = GameObject::Create("P");
        p->transform().SetLocalPosition(c.parentPos);
        p->transform().SetLocalRotation(c.parentRot);
        p->transform().SetLocalScale(c.parentScale);
        GameObject* ch = GameObject::Create("C", &p->transform());
        ch->transform().SetLocalPosition(c.childLocal);
        ch->transform().SetLocalRotation(c.childRot);
        ExpectNear(ch->transform().position(), c.childWorld, "world position");
        // The difference is wrapped, so angles that are a full turn apart count as equal.
        EXPECT_NEAR(Mathf::WrapAngle(ch->transform().rotation() - c.childWorldRot), 0, 1e-3f);
        // Writing the world placement back gives the same local placement.
        ch->transform().SetPositionAndRotation(c.childWorld, c.childWorldRot);
        ExpectNear(ch->transform().localPosition(), c.childLocal, "local position round trip");
        EXPECT_NEAR(Mathf::WrapAngle(ch->transform().localRotation() - c.childRot), 0, 1e-3f);
        Vector3 probe{0.3f, -0.7f, 0};
        ExpectNear(ch->transform().InverseTransformPoint(ch->transform().TransformPoint(probe)), probe, "point round trip");
        // The cases share one world and reuse the names, so the parent is removed at once before
        // the next pair is made.
        DestroyImmediate(p);
    }
}

TEST(Transform, SetParentKeepsTheWorldPlacement)
{
    test::TestWorld world;
    GameObject* pivot = GameObject::Create("Pivot");
    pivot->transform().SetLocalPosition({2, 0, 0});
    GameObject* part = GameObject::Create("Part");
    part->transform().SetLocalPosition({3, 1, 0});
    part->transform().SetLocalRotation(20);

    part->transform().SetParent(&pivot->transform());
    ExpectNear(part->transform().position(), {3, 1, 0}, "unchanged on re-parenting");
    // The pivot stands at x = 2 and the part stays at x = 3 in the world, so its local x has to
    // become 1.
    EXPECT_NEAR(part->transform().localPosition().x, 1, 1e-5f);

    // Mirroring through a temporary pivot, as a person turning round does.
    pivot->transform().SetLocalScale({-1, 1, 1});
    // The local x of 1 now counts to the left of the pivot: 2 - 1 = 1. The height stays, and the
    // angle of 20 turns into -20.
    ExpectNear(part->transform().position(), {1, 1, 0}, "mirrored about the pivot");
    EXPECT_NEAR(part->transform().rotation(), -20, 1e-4f);
    EXPECT_TRUE(part->transform().IsMirrored());
    part->transform().SetParent(nullptr);
    ExpectNear(part->transform().position(), {1, 1, 0}, "kept after leaving the pivot");
    EXPECT_NEAR(part->transform().rotation(), -20, 1e-4f);
    // With no mirrored parent left, the mirroring has to move into the part's own scale, or it
    // would flip back on leaving the pivot.
    EXPECT_EQ(part->transform().localScale().x, -1);

    // Passing false skips the conversion that keeps the world placement; the local numbers are
    // carried over as they are. It also makes the part a child of the pivot, which the loop
    // attempt below depends on.
    part->transform().SetParent(&pivot->transform(), false);
    ExpectNear(part->transform().localPosition(), {1, 1, 0}, "local placement kept when asked");
    EXPECT_EQ(pivot->transform().childCount(), 1);
    EXPECT_FALSE(pivot->transform().IsChildOf(part->transform()));
    pivot->transform().SetParent(&part->transform());  // would make a loop: refused
    EXPECT_EQ(pivot->transform().parent(), nullptr);
}

TEST(Transform, DirectionsFollowRotationAndMirroring)
{
    test::TestWorld world;
    GameObject* go = GameObject::Create("G");
    go->transform().SetLocalRotation(90);
    EXPECT_NEAR(go->transform().right().y, 1, 1e-5f);
    EXPECT_NEAR(go->transform().up().x, -1, 1e-5f);
    go->transform().SetLocalScale({-2, 1, 1});
    // The negative x scale turns (1, 0) into (-1, 0), and the rotation by 90 degrees makes that
    // (0, -1). Only the sign of the scale counts for a direction: the length stays 1 although the
    // scale is 2 in size.
    Vector3 d = go->transform().TransformDirection({1, 0, 0});
    EXPECT_NEAR(d.y, -1, 1e-5f) << "a mirrored object's local x points the other way";
    EXPECT_NEAR(d.magnitude(), 1, 1e-5f);
}

TEST(Scenes, ADamagedSceneLoadsWhatItCan)
{
    test::TestWorld world;
    // A copy of the current list, kept so that it can be put back. The roots are static and would
    // otherwise stay changed for the tests that follow.
    auto roots = Resources::Roots();
    std::vector<std::string> withTests = roots;
    // Placed at the front, ahead of the usual roots, so the test data is the first place listed.
    withTests.insert(withTests.begin(), PLINTHAR_TEST_DATA);
    Resources::SetRoots(withTests);
    int errors = Log::errorCount();
    world.world().LoadSceneNow("DamagedScene");
    // Put back before the checks, because a failing ASSERT leaves the test at once and would skip
    // it.
    Resources::SetRoots(roots);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "DamagedScene");
    EXPECT_NE(GameObject::Find("Fine"), nullptr);
    EXPECT_NE(GameObject::Find("FineToo"), nullptr);
    EXPECT_EQ(GameObject::Find("Unknown"), nullptr);
    EXPECT_EQ(GameObject::Find("BadLayer"), nullptr);
    // Errors are counted as a difference because the count was already running before the load.
    EXPECT_EQ(Log::errorCount() - errors, 3);
    ASSERT_NE(GameObject::Find("Marker"), nullptr) << "a template placed in the scene";
    EXPECT_NEAR(GameObject::Find("Marker")->transform().position().x, 4, 1e-5f);
}

}  // namespace
}  // namespace plinthar
