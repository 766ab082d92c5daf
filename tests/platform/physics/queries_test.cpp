// Ray casts, overlaps and the point effector.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics_fixture.h"

namespace plinthar::test {
namespace {

TEST(Raycast, FirstHitWithDistanceNormalAndMask)
{
    TestWorld world;
    GameObject* near = MakeBox({3, 0}, {1, 1}, RigidbodyType2D::Static, false, "Near");
    GameObject* far = MakeBox({6, 0}, {1, 1}, RigidbodyType2D::Static, false, "Far");
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));  // too short
    // The layer that rays ignore by default, and an explicit mask.
    near->layer = 2;
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider, far->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, 1 << 2).collider, near->GetComponent<Collider2D>());
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::AllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST(Raycast, ARayStartingInsideAColliderHitsIt)
{
    const struct { const char* name; bool circle; } kShapes[] = {{"box", false}, {"circle", true}};
    for (const auto& c : kShapes) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        GameObject* inside = c.circle ? MakeCircle({0, 0}, 1) : MakeBox({0, 0}, {2, 2});
        Body(inside).SetBodyType(RigidbodyType2D::Static);
        MakeBox({5, 0}, {1, 1}, RigidbodyType2D::Static, false, "Beyond");
        RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.1f}, {1, 0}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, inside->GetComponent<Collider2D>());
        EXPECT_FLOAT_EQ(hit.distance, 0);
        EXPECT_EQ(hit.point, Vector2(0.2f, 0.1f));
        EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
        EXPECT_EQ(Physics2D::RaycastAll({0.2f, 0.1f}, {1, 0}, 10).size(), 2u);
    }
}

TEST(Raycast, SolidLinecastPassesTriggersAndWhatItStartsIn)
{
    // Left to right along y = 0: a box the segment may start in, a trigger, a
    // box on a masked-out layer, then two solid boxes.
    TestWorld world;
    MakeBox({0, 0}, {2, 2}, RigidbodyType2D::Static, false, "Start");
    MakeBox({3, 0}, {1, 1}, RigidbodyType2D::Static, false, "Trigger")->GetComponent<Collider2D>()->isTrigger = true;
    MakeBox({5, 0}, {1, 1}, RigidbodyType2D::Static, false, "Masked")->layer = 2;
    MakeBox({7, 0}, {1, 1}, RigidbodyType2D::Static, false, "Near");
    MakeBox({9, 0}, {1, 1}, RigidbodyType2D::Static, false, "Far");
    const struct {
        Vector2 from, to;
        const char* hit;  // nullptr: nothing
        float x;          // where, along the line
    } kCases[] = {
        {{0.2f, 0}, {12, 0}, "Near", 6.5f},    // starts inside: passes out of it
        {{-3, 0}, {12, 0}, "Start", -1},       // from outside: stops at it
        {{12, 0}, {0.2f, 0}, "Far", 9.5f},     // the other way
        {{0.2f, 0}, {6, 0}, nullptr, 0},       // ends short of every solid one
        {{8, 0}, {8, 0}, nullptr, 0},          // no length
        {{0.2f, 3}, {12, 3}, nullptr, 0},      // misses them all
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hit ? c.hit : "none");
        const RaycastHit2D h = Physics2D::LinecastSolid(c.from, c.to);
        if (!c.hit) {
            EXPECT_FALSE(h);
            continue;
        }
        ASSERT_TRUE(h);
        EXPECT_EQ(h.collider->name(), c.hit);
        EXPECT_NEAR(h.point.x, c.x, 0.02f);
        EXPECT_GT(h.fraction, 0);
        // The first solid hit past the start that the full cast lists.
        const std::vector<RaycastHit2D> all = Physics2D::LinecastAll(c.from, c.to);
        const RaycastHit2D* first = nullptr;
        for (const RaycastHit2D& a : all)
            if (!a.collider->isTrigger && a.fraction > 0) {
                first = &a;
                break;
            }
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->collider, h.collider);
        EXPECT_FLOAT_EQ(first->fraction, h.fraction);
        EXPECT_NEAR(first->distance, h.distance, 1e-4f);
    }
    EXPECT_EQ(Physics2D::LinecastSolid({0.2f, 0}, {12, 0}, 1 << 2).collider->name(), "Masked");

    // All at once: the same hits, each against its own segment, however far apart they are.
    std::vector<std::pair<Vector2, Vector2>> segments;
    for (const auto& c : kCases) segments.emplace_back(c.from, c.to);
    segments.emplace_back(Vector2(30, 0), Vector2(31, 0));  // far from everything
    std::vector<RaycastHit2D> hits;
    Physics2D::LinecastSolid(segments, Physics2D::DefaultRaycastLayers, hits);
    ASSERT_EQ(hits.size(), segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        const RaycastHit2D one = Physics2D::LinecastSolid(segments[i].first, segments[i].second);
        EXPECT_EQ(hits[i].collider, one.collider);
        EXPECT_FLOAT_EQ(hits[i].fraction, one.fraction);
        EXPECT_EQ(hits[i].point, one.point);
    }
}

TEST(Raycast, SolidLinecastOutOfOnePieceOfAConcaveColliderHitsAnother)
{
    TestWorld world;
    GameObject* u = GameObject::Create("U");
    u->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const RaycastHit2D h = Physics2D::LinecastSolid({0.5f, 2}, {10, 2});  // from inside the left arm
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->name(), "U");
    EXPECT_NEAR(h.point.x, 2, 0.02f);  // the right arm's inner side
}

TEST(Raycast, ConcavePolygonIsOneHit)
{
    TestWorld world;
    GameObject* u = GameObject::Create("U");
    u->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    auto hits = Physics2D::RaycastAll({-1, 2}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);  // one collider, its nearest piece
    EXPECT_NEAR(hits[0].distance, 1, 0.02f);
}

TEST(Overlap, CircleAllInAStableOrder)
{
    // The same colliders give the same order, however the broadphase arranges them.
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        TestWorld world;
        Physics2D::SetGravity({0, 0});
        std::vector<GameObject*> made;
        for (int i = 0; i < 12; ++i) {
            float x = float((i * 7) % 12) - 6;  // created out of position order
            made.push_back(MakeBox({x * 0.5f, 0}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic, true, "B" + std::to_string(i)));
        }
        if (run == 1)  // shuffle the tree: move them around and back
            for (GameObject* g : made) { g->transform().SetPosition(g->transform().position() + Vector3(50, 0)); }
        world.Frames(1);
        if (run == 1) {
            for (GameObject* g : made) g->transform().SetPosition(g->transform().position() - Vector3(50, 0));
            world.Frames(1);
        }
        std::vector<std::string> names;
        for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 2)) names.push_back(c->name());
        EXPECT_EQ(names.size(), 9u);
        EXPECT_EQ(names.front(), "B1");  // B0 sits outside, at x = -3
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a.substr(1)) < std::stoi(b.substr(1));
        }));
        if (run == 0) first = names;
        else EXPECT_EQ(names, first);
        EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2)->name(), "B1");
    }
}

TEST(Overlap, ACircleTouchesEachKindOfShapeRightAtItsEdge)
{
    // Just short of and just past each shape's edge; the corner case catches a
    // test that only compares bounding boxes.
    enum Kind { kBox, kTurnedBox, kCircle, kNotch };
    const struct { const char* what; Kind kind; Vector2 at; float radius; bool hit; } kCases[] = {
        {"box side, reaching", kBox, {0.6f, 0}, 0.12f, true},
        {"box side, short", kBox, {0.6f, 0}, 0.08f, false},
        {"box corner, reaching", kBox, {0.6f, 0.6f}, 0.16f, true},
        {"box corner, short", kBox, {0.6f, 0.6f}, 0.12f, false},
        {"box, inside", kBox, {0.1f, -0.2f}, 0.01f, true},
        {"turned box corner, reaching", kTurnedBox, {0.8f, 0}, 0.12f, true},
        {"turned box corner, short", kTurnedBox, {0.85f, 0}, 0.12f, false},
        {"circle, reaching", kCircle, {0.6f, 0}, 0.12f, true},
        {"circle, short", kCircle, {0.45f, 0.45f}, 0.03f, false},
        {"notch arm", kNotch, {0.5f, 2.5f}, 0.1f, true},
        {"inside the notch", kNotch, {1.5f, 2.5f}, 0.3f, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        GameObject* shape = nullptr;
        if (c.kind == kCircle) {
            shape = MakeCircle({0, 0}, 0.5f);
        } else if (c.kind == kNotch) {
            shape = GameObject::Create("U");
            shape->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
        } else {
            shape = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Static, false);
            if (c.kind == kTurnedBox) shape->transform().SetRotation(45);
        }
        world.Frames(1);
        const auto found = Physics2D::OverlapCircleAll(c.at, c.radius);
        EXPECT_EQ(found.size(), c.hit ? 1u : 0u);
        // Tested against a gathered list, the answer is the same.
        std::vector<Collider2D*> among;
        Physics2D::OverlapCircleAmong(c.at, c.radius, {shape->GetComponent<Collider2D>()}, among);
        EXPECT_EQ(among, found);
    }
}

TEST(Overlap, AmongGatheredCollidersOnlyThoseAreTested)
{
    TestWorld world;
    GameObject* a = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Kinematic, false, "A");
    GameObject* b = MakeBox({1.2f, 0}, {1, 1}, RigidbodyType2D::Static, false, "B");
    GameObject* far = MakeBox({5, 0}, {1, 1}, RigidbodyType2D::Static, false, "Far");
    world.Frames(1);
    auto* ca = a->GetComponent<Collider2D>();
    auto* cb = b->GetComponent<Collider2D>();
    auto* cf = far->GetComponent<Collider2D>();
    std::vector<Collider2D*> found(3, nullptr);  // whatever an earlier probe left
    Physics2D::OverlapCircleAmong({0.6f, 0}, 0.2f, {cb, cf, ca}, found);
    EXPECT_EQ(found, (std::vector<Collider2D*>{cb, ca})) << "the candidates' order, the far one left out";
    Physics2D::OverlapCircleAmong({0.6f, 0}, 0.2f, {cb}, found);
    EXPECT_EQ(found, std::vector<Collider2D*>{cb}) << "a collider not gathered is not reported";
    // Moved by game code since the last step: tested where it now is.
    a->transform().SetPosition({5, 1.1f});
    Physics2D::OverlapCircleAmong({5, 0.55f}, 0.1f, {ca, cf}, found);
    EXPECT_EQ(found, (std::vector<Collider2D*>{ca, cf}));
    Physics2D::OverlapCircleAmong({5, 0.55f}, 0.1f, {ca, cf}, found, 1 << 8);
    EXPECT_TRUE(found.empty()) << "the layer mask applies";
    Physics2D::OverlapCircleAmong({5, 0}, std::nanf(""), {cf}, found);
    EXPECT_TRUE(found.empty()) << "a broken radius finds nothing";
}

TEST(Overlap, AKeptListIsRefilledWithTheSameAnswer)
{
    TestWorld world;
    MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Static, false, "A");
    MakeBox({1.2f, 0}, {1, 1}, RigidbodyType2D::Static, false, "B");
    world.Frames(1);
    std::vector<Collider2D*> kept(5, nullptr);  // whatever an earlier probe left
    Physics2D::OverlapCircleAll({0.6f, 0}, 0.2f, kept);
    EXPECT_EQ(kept, Physics2D::OverlapCircleAll({0.6f, 0}, 0.2f));
    EXPECT_EQ(kept.size(), 2u);
    Physics2D::OverlapCircleAll({9, 9}, 0.2f, kept);
    EXPECT_TRUE(kept.empty());
    Physics2D::OverlapCircleAll({0, 0}, std::nanf(""), kept);
    EXPECT_TRUE(kept.empty()) << "a broken radius finds nothing";
}

TEST(Overlap, QueriesSeeObjectsWhereGameCodeJustPutThem)
{
    TestWorld world;
    GameObject* box = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* wall = MakeBox({0, 5}, {1, 1}, RigidbodyType2D::Static, false, "Wall");
    world.Frames(1);
    box->transform().SetPosition({10, 0});
    wall->transform().SetPosition({-10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), wall->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// A body also moves with its parents: with the one it was made under, with one it
// was put under later, and a query made before the next step still finds it there
// (while pictures moving elsewhere leave the bodies as they are).
TEST(Overlap, QueriesSeeBodiesWhoseParentsGameCodeJustMoved)
{
    TestWorld world;
    GameObject* holder = GameObject::Create("Holder");
    GameObject* box = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    box->transform().SetParent(&holder->transform());
    GameObject* later = GameObject::Create("Later");
    GameObject* ball = MakeBox({0, 5}, {1, 1}, RigidbodyType2D::Kinematic, true, "Ball");
    GameObject* picture = GameObject::Create("Picture");
    world.Frames(1);
    ball->transform().SetParent(&later->transform());
    world.Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), ball->GetComponent<Collider2D>());
    holder->transform().SetPosition({10, 0});
    picture->transform().SetPosition({3, 3});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box->GetComponent<Collider2D>());
    later->transform().SetPosition({-10, 0});
    picture->transform().SetPosition({4, 4});
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 5}), ball->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// Animation targets (bare objects) move every frame in a crowd; a query between
// such moves still finds a body that game code moved, itself or through its holder.
TEST(Overlap, QueriesFollowMovedBodiesAndHoldersWhateverBareObjectsDo)
{
    TestWorld world;
    GameObject* box = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* held = MakeBox({0, 5}, {1, 1}, RigidbodyType2D::Kinematic, true, "Held");
    held->transform().SetParent(&holder->transform());
    GameObject* target = GameObject::Create("Target");
    world.Frames(1);
    const uint64_t before = Transform::PhysicsChangeCount();
    target->transform().SetPosition({3, 3});
    EXPECT_EQ(Transform::PhysicsChangeCount(), before);  // nothing that collides moved
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box->GetComponent<Collider2D>());
    box->transform().SetPosition({10, 0});
    target->transform().SetPosition({4, 4});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box->GetComponent<Collider2D>());
    holder->transform().SetPosition({-10, 0});
    target->transform().SetPosition({5, 5});
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 5}), held->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
}

// In a crowd only the bodies that moved are caught up, one at a time or many at once;
// one moved and then destroyed before the query is simply gone, and a holder first
// moved while nothing under it collided still carries its new body along.
TEST(Overlap, QueriesAmongManyBodiesFollowJustThoseMoved)
{
    TestWorld world;
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i)
        boxes.push_back(MakeBox({3.f * float(i), 0}, {1, 1}, RigidbodyType2D::Kinematic, true, "Box"));
    GameObject* holder = GameObject::Create("Holder");
    GameObject* inner = GameObject::Create("Inner");
    inner->transform().SetParent(&holder->transform());
    boxes[7]->transform().SetParent(&inner->transform());
    world.Frames(1);
    auto at = [](float x, float y) { return Physics2D::OverlapPoint({x, y}); };

    boxes[3]->transform().SetPosition({9, 20});
    EXPECT_EQ(at(9, 20), boxes[3]->GetComponent<Collider2D>());
    EXPECT_EQ(at(9, 0), nullptr);
    holder->transform().SetPosition({0, -20});
    EXPECT_EQ(at(21, -20), boxes[7]->GetComponent<Collider2D>());
    EXPECT_EQ(at(30, 0), boxes[10]->GetComponent<Collider2D>());  // the rest stay put

    for (int i = 10; i < 40; ++i) boxes[size_t(i)]->transform().SetPosition({3.f * float(i), 30});
    for (int i : {10, 25, 39}) EXPECT_EQ(at(3.f * float(i), 30), boxes[size_t(i)]->GetComponent<Collider2D>());
    EXPECT_EQ(at(45, 0), nullptr);

    boxes[0]->transform().SetPosition({0, 40});
    DestroyImmediate(boxes[0]);
    boxes[1]->transform().SetPosition({3, 40});
    EXPECT_EQ(at(3, 40), boxes[1]->GetComponent<Collider2D>());
    EXPECT_EQ(at(0, 40), nullptr);

    world.Frames(1);
    GameObject* later = GameObject::Create("Later");
    later->transform().SetPosition({0, 50});
    GameObject* held = MakeBox({0, 50}, {1, 1}, RigidbodyType2D::Kinematic, true, "Held");
    held->transform().SetParent(&later->transform());
    EXPECT_EQ(at(0, 50), held->GetComponent<Collider2D>());
    later->transform().SetPosition({0, 60});
    EXPECT_EQ(at(0, 60), held->GetComponent<Collider2D>());
    EXPECT_EQ(at(0, 50), nullptr);
}

// Frames of half a step: every other frame only the interpolation moves the bodies. A
// body it shows somewhere new is still queried where the step put it; one carried along
// by an interpolated holder (put under it, or made there) is found where it was carried;
// one game code moves after the interpolation is found there, by queries and by its own
// position.
TEST(Overlap, QueriesAfterInterpolatedFramesSeeWhatWasCarriedAndMovedSince)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* held = MakeBox({0, 5}, {1, 1}, RigidbodyType2D::Kinematic, true, "Held");
    GameObject* holder = MakeBox({0, 0});
    Body(holder).interpolation = RigidbodyInterpolation2D::Interpolate;
    Body(holder).SetVelocity({10, 0});
    held->transform().SetParent(&holder->transform());
    GameObject* cart = MakeBox({0, 10});
    Body(cart).interpolation = RigidbodyInterpolation2D::Interpolate;
    Body(cart).SetVelocity({10, 0});
    GameObject* inner = GameObject::Create("Inner", &cart->transform());
    inner->transform().SetLocalPosition({0, 2, 0});
    inner->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    inner->AddComponent<BoxCollider2D>();
    GameObject* runner = MakeBox({0, -5});
    Body(runner).interpolation = RigidbodyInterpolation2D::Interpolate;
    Body(runner).SetVelocity({10, 0});
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        world.world().StepFrames(1, 0.01);
        for (GameObject* carried : {held, inner}) {
            const Vector3 shown = carried->transform().position();
            EXPECT_EQ(Physics2D::OverlapPoint({shown.x, shown.y}), carried->GetComponent<Collider2D>()) << carried->name;
            EXPECT_NEAR(Body(carried).position().x, shown.x, 1e-4f) << carried->name;
        }
        EXPECT_NEAR(Body(runner).position().x, 0.2f * float((frame + 1) / 2), 1e-4f);  // not where it is shown
    }
    runner->transform().SetPosition({-20, -5});
    EXPECT_NEAR(Body(runner).position().x, -20, 1e-4f);
    world.world().StepFrames(1, 0.01);
    runner->transform().SetPosition({-30, -5});
    EXPECT_EQ(Physics2D::OverlapPoint({-30, -5}), runner->GetComponent<Collider2D>());
}

TEST(Overlap, PointAndMaskAndTriggers)
{
    TestWorld world;
    GameObject* solid = MakeBox({0, 0}, {2, 2}, RigidbodyType2D::Static, false, "Solid");
    GameObject* zone = MakeBox({0, 0}, {4, 4}, RigidbodyType2D::Static, false, "Zone");
    zone->GetComponent<Collider2D>()->isTrigger = true;
    zone->layer = 4;
    auto all = Physics2D::OverlapPointAll({0.5f, 0.5f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], solid->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), zone->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}, 1 << 0), nullptr);
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}).size(), 1u);
    Physics2D::queriesHitTriggers = true;
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.3f, 0}, 0.5f).size(), 1u);  // only the zone reaches past x = 1.8
}

TEST(PointEffector, PushesOrPullsBodiesInsideItsTrigger)
{
    const struct { const char* name; float force; bool away; } kCases[] = {{"push", 20, true}, {"pull", -20, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Physics2D::SetGravity({0, 0});
        GameObject* hole = GameObject::Create("hole radius");
        hole->layer = 2;
        auto* area = hole->AddComponent<CircleCollider2D>();
        area->radius = 5;
        area->isTrigger = true;
        area->usedByEffector = true;
        hole->AddComponent<PointEffector2D>()->forceMagnitude = c.force;
        GameObject* inside = MakeCircle({3, 0}, 0.2f, "Inside");
        GameObject* outside = MakeCircle({8, 0}, 0.2f, "Outside");
        world.Step(0.2f);
        float v = Body(inside).velocity().x;
        EXPECT_EQ(v > 0.5f, c.away);
        EXPECT_EQ(v < -0.5f, !c.away);
        EXPECT_NEAR(Body(inside).velocity().y, 0, 1e-3f);
        EXPECT_FLOAT_EQ(Body(outside).velocity().x, 0);
    }
}

}  // namespace
}  // namespace plinthar::test
