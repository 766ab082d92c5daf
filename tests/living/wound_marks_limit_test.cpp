// Wound marks at the world's mark limit: the oldest mark moves to the new wound
// instead of a fresh one being made while the limit destroys the old one.
#include <gtest/gtest.h>

#include "core/world/decal_controller.h"
#include "support/living.h"

namespace plinthar::test {
namespace {

TEST(WoundMarksAtTheLimit, TheOldestWoundMarkMovesToTheNewWoundOnAnotherBody)
{
    TestWorld world;
    auto* dc = GameObject::Create("Decals")->AddComponent<DecalController>();
    dc->decalLimit = 4;
    LivingBehaviour& first = MakeBody({0, 5}, "First");
    LivingBehaviour& second = MakeBody({3, 5}, "Second");
    second.GetComponent<SpriteRenderer>()->sortingOrder = 12;
    first.transform().SetLocalScale({2, 2, 1});  // the mark made on it keeps its own size
    world.Frames(1);
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 3; ++i) {
        first.CreateWound(Vector2(first.transform().position()) + Vector2(0.1f * float(i), 0), 1, true);
        made.emplace_back(first.transform().children().back()->gameObject());
        world.Frames(1);
    }
    ASSERT_EQ(DecalController::decals.size(), 3u);
    const Vector3 size = made[0]->transform().lossyScale();

    const Vector2 at = Vector2(second.transform().position()) + Vector2(0.2f, 0.1f);
    second.CreateWound(at, 1, true);
    world.Frames(1);
    // Still three marks, the newest where the shot went in, and no mark destroyed.
    ASSERT_EQ(DecalController::decals.size(), 3u);
    for (const Ref<GameObject>& m : made) EXPECT_TRUE(m);
    GameObject* moved = made[0].Get();
    EXPECT_EQ(DecalController::decals.back().Get(), moved);
    EXPECT_EQ(moved->transform().parent(), &second.transform());
    EXPECT_NEAR((Vector2(moved->transform().position()) - at).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(moved->transform().lossyScale().x, size.x, 1e-4f);
    EXPECT_EQ(moved->GetComponentInChildren<SpriteRenderer>(true)->sortingOrder, 12);
    EXPECT_EQ(CountNamedUnder(first.gameObject(), "Wound"), 2);
    EXPECT_EQ(CountNamedUnder(second.gameObject(), "Wound"), 1);

    // The first body's later wounds keep their own marks apart from the moved one.
    first.CreateWound(first.transform().position(), 1, true);
    world.Frames(1);
    EXPECT_EQ(CountNamedUnder(second.gameObject(), "Wound"), 1);
    EXPECT_EQ(DecalController::decals.size(), 3u);
}

TEST(WoundMarksAtTheLimit, OnlyACopyOfTheSameMarkIsTakenOver)
{
    TestWorld world;
    auto* dc = GameObject::Create("Decals")->AddComponent<DecalController>();
    dc->decalLimit = 3;
    const GameObject* wound = Templates::Find("Wound");
    const GameObject* bruise = Templates::Find("Bruise");
    GameObject* a = GameObject::Create("Wound");
    GameObject* b = GameObject::Create("Wound");
    DecalController::Add(a, bruise);
    DecalController::Add(b, wound);
    EXPECT_EQ(DecalController::TakeOldest(wound), nullptr) << "the oldest is another kind";
    EXPECT_EQ(DecalController::TakeOldest(nullptr), nullptr);
    Destroy(a);
    EXPECT_EQ(DecalController::TakeOldest(wound), nullptr) << "one live mark: under the limit";
    DecalController::Add(GameObject::Create("Wound"), wound);
    EXPECT_EQ(DecalController::TakeOldest(wound), b);
    EXPECT_EQ(DecalController::decals.size(), 1u);
}

}  // namespace
}  // namespace plinthar::test
