// Colliders: compound bodies, scale and mirroring, polygons, traced sprites, geometry queries.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace plinthar::test {
namespace {

// Checks colliders from both ends: as shapes on simulated bodies, and as the geometry those shapes
// are made from. The body tests build objects in a TestWorld, edit fields, transforms or parents,
// and run a frame or more before reading the result, since such edits are picked up by the
// simulation as it advances. The geometry tests call DecomposePolygon and TraceSpriteOutlines
// directly, comparing areas and corner positions with hand-computed values. The two meet where
// traced outlines go through SetPaths into a PolygonCollider2D and are then queried as shapes.
TEST(Collider, ChildCollidersAreShapesOfTheParentBody)
{
    TestWorld world;
    MakeGround(0);
    // A dumbbell: one body, two child circles 2 m apart, resting on both.
    GameObject* bell = GameObject::Create("Dumbbell");
    bell->transform().SetPosition({0, 2});
    auto* rb = bell->AddComponent<Rigidbody2D>();
    // Mass now follows from the area and density of the attached colliders, which the mass check
    // below relies on.
    rb->useAutoMass = true;
    for (float x : {-1.f, 1.f}) {
        GameObject* end = GameObject::Create("End", &bell->transform());
        end->transform().SetLocalPosition({x, 0});
        end->AddComponent<CircleCollider2D>()->radius = 0.5f;
    }
    world.Step(3);
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    EXPECT_EQ(bell->transform().GetChild(0)->gameObject().GetComponent<Collider2D>()->attachedRigidbody(), rb);
    // Both circle centres are level with the parent, so it rests one radius, 0.5, above the
    // ground. A rotation near 0 shows that both ends carry it.
    EXPECT_NEAR(bell->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(bell->transform().rotation(), 0, 0.5f);
    // Each circle has an area of PI * 0.5 * 0.5, so two at density 1 weigh about 1.57.
    EXPECT_NEAR(rb->mass, 2 * Mathf::PI * 0.25f, 1e-3f);
    // Moving a child locally moves its shape on the body.
    bell->transform().GetChild(1)->SetLocalPosition({3, 0});
    world.Frames(1);
    // The circles weigh the same and now sit at x = -1 and x = 3, so the centre of mass is their
    // midpoint, 1.
    EXPECT_NEAR(rb->centerOfMass().x, 1, 0.01f);
}

TEST(Collider, ReparentingMovesTheShapeToTheNewBody)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* cart = MakeBox({0, 0}, {1, 1});
    GameObject* load = MakeBox({3, 0}, {1, 1}, RigidbodyType2D::Static, false, "Load");
    // This frame lets the load exist as a collider of its own first, so the test covers moving a
    // shape rather than creating it on the cart.
    world.Frames(1);
    // The cart stands at the origin, so the load is 3 m away in both local and world terms; one
    // second at 1 m/s then brings it to 4.
    load->transform().SetParent(&cart->transform(), true);
    world.Frames(1);
    EXPECT_EQ(load->GetComponent<Collider2D>()->attachedRigidbody(), &Body(cart));
    EXPECT_EQ(Body(cart).attachedColliderCount(), 2);
    Body(cart).SetVelocity({1, 0});
    world.Step(1);
    EXPECT_NEAR(load->transform().position().x, 4, 0.01f);  // carried along
}

TEST(Collider, RemovingTheBodyLeavesStaticColliders)
{
    TestWorld world;
    GameObject* box = MakeBox({0, 3});
    // The component is gone before the step begins. Had the body survived, the box would fall from
    // 3 during the following second.
    DestroyImmediate(box->GetComponent<Rigidbody2D>());
    world.Step(1);
    EXPECT_FLOAT_EQ(box->transform().position().y, 3);
    EXPECT_EQ(box->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), box->GetComponent<Collider2D>());
    // A ball dropped on it lands on it.
    GameObject* ball = MakeCircle({0, 6});
    world.Step(2);
    // The box is 1 m high and centred at 3, so its top is at 3.5 and a ball of radius 0.5 rests at
    // 4.
    EXPECT_NEAR(ball->transform().position().y, 4, 0.03f);
}

TEST(Collider, ScaleAndMirrorRebuildShapes)
{
    TestWorld world;
    // An L-shaped outline, offset to the right of its object.
    GameObject* go = GameObject::Create("L");
    go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
    poly->offset = {1, 0};
    world.Frames(1);
    // With the offset the L covers x from 1 to 3. The point x = 2.5 is 1.5 in outline coordinates,
    // inside the low foot.
    EXPECT_TRUE(poly->OverlapPoint({2.5f, 0.25f}));
    EXPECT_FALSE(poly->OverlapPoint({2.5f, 1.5f}));   // the notch of the L
    go->transform().SetLocalScale({2, 2, 1});
    world.Frames(1);
    // The scale applies to the offset too: 5.5 / 2 - 1 = 1.75 and 0.5 / 2 = 0.25 lie in the foot.
    // The top moves from 2 to 4.
    EXPECT_TRUE(poly->OverlapPoint({5.5f, 0.5f}));
    EXPECT_NEAR(poly->bounds().max().y, 4, 0.02f);
    go->transform().SetLocalScale({-1, 1, 1});       // mirrored: shape and offset flip to the left
    // A negative scale on one axis also reverses the order of the outline's points, so the rebuilt
    // pieces must cope with the opposite winding.
    world.Frames(1);
    EXPECT_TRUE(poly->OverlapPoint({-2.5f, 0.25f}));
    EXPECT_FALSE(poly->OverlapPoint({2.5f, 0.25f}));
    EXPECT_FALSE(poly->OverlapPoint({-2.5f, 1.5f}));
    // The far end of the foot was at 1 + 2 = 3 and is now at -3.
    EXPECT_NEAR(poly->bounds().min().x, -3, 0.02f);
}

TEST(Collider, CircleScalesWithTheLargerAxis)
{
    TestWorld world;
    GameObject* ball = MakeCircle({0, 0});
    Body(ball).SetBodyType(RigidbodyType2D::Static);
    ball->transform().SetLocalScale({1, -3, 1});
    world.Frames(1);
    // The factor is the larger of |1| and |-3|, so the radius of 0.5 becomes 1.5; the sign must
    // not make it negative.
    EXPECT_NEAR(ball->GetComponent<Collider2D>()->bounds().extents.x, 1.5f, 1e-3f);
}

TEST(Collider, FieldChangesAndTriggerFlagTakeEffect)
{
    TestWorld world;
    MakeGround(0);
    GameObject* box = MakeBox({0, 0.5f});
    world.Step(0.5f);
    // The box grows about its centre at 0.5, so its bottom is suddenly 1 m inside the ground. The
    // contact has to push it up to half its new height, 1.5.
    box->GetComponent<BoxCollider2D>()->size = {1, 3};
    world.Step(1);
    EXPECT_NEAR(box->transform().position().y, 1.5f, 0.05f);
    box->GetComponent<Collider2D>()->isTrigger = true;
    world.Step(1);
    // A trigger is not held up by the ground, so the box falls through it and is well below -1
    // after one second.
    EXPECT_LT(box->transform().position().y, -1);
}

TEST(Collider, MaterialBounces)
{
    const struct { float bounciness; bool bouncesHigh; } kCases[] = {{0, false}, {0.9f, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.bounciness);
        TestWorld world;
        MakeGround(0);
        GameObject* ball = MakeCircle({0, 3});
        auto mat = std::make_shared<PhysicsMaterial2D>();
        mat->bounciness = c.bounciness;
        ball->GetComponent<Collider2D>()->sharedMaterial = mat;
        float peak = 0;
        bool landed = false;
        // At 0.02 s a frame this is 3 s. The ball falls 2.5 m before touching down, and a rebound
        // at 0.9 of its speed regains 0.81 of that, for a peak near 2.5.
        for (int i = 0; i < 150; ++i) {
            world.Frames(1);
            float y = ball->transform().position().y;
            if (y < 0.6f) landed = true;
            // Heights count only after the landing; otherwise the start at 3 would pass as a
            // bounce.
            if (landed) peak = std::max(peak, y);
        }
        EXPECT_EQ(peak > 1.5f, c.bouncesHigh);
    }
}

TEST(Collider, BoundsClosestPointAndOverlapPoint)
{
    TestWorld world;
    GameObject* box = MakeBox({0, 0}, {2, 1}, RigidbodyType2D::Static, false);
    auto* c = box->GetComponent<Collider2D>();
    // No frame has run yet, so bounds and the point queries must already work on a collider that
    // was just made.
    Bounds b = c->bounds();
    EXPECT_NEAR(b.extents.x, 1, 0.02f);
    EXPECT_NEAR(b.extents.y, 0.5f, 0.02f);
    // The point is level with the box, so the nearest spot is on the right face: x becomes 1 and y
    // stays 0.2.
    Vector2 p = c->ClosestPoint({5, 0.2f});
    EXPECT_NEAR(p.x, 1, 0.02f);
    EXPECT_NEAR(p.y, 0.2f, 1e-3f);
    EXPECT_EQ(c->ClosestPoint({0.3f, 0.1f}), Vector2(0.3f, 0.1f));  // inside
    EXPECT_TRUE(c->OverlapPoint({0.9f, 0.4f}));
    EXPECT_FALSE(c->OverlapPoint({1.2f, 0}));
}

// ---- polygons ------------------------------------------------------------------------

bool AllConvexAndSmall(const std::vector<std::vector<Vector2>>& pieces)
{
    for (const auto& p : pieces) {
        // Fewer than 3 points enclose nothing, and 8 is Box2D's default limit for one polygon.
        if (p.size() < 3 || p.size() > 8) return false;
        for (size_t i = 0; i < p.size(); ++i) {
            Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
            // A negative cross product is a right turn, so this rejects dents and clockwise pieces
            // alike. The small slack lets nearly straight corners pass.
            if (Vector2::Cross(b - a, c - b) < -1e-6f) return false;
        }
    }
    // An empty list passes too, so callers have to check separately whether any pieces were
    // expected.
    return true;
}

// Convex pieces alone could still leave gaps or overlap; comparing their summed area with the
// outline's exposes such errors when they change the total.
float TotalArea(const std::vector<std::vector<Vector2>>& pieces)
{
    float a = 0;
    for (const auto& p : pieces) a += PolygonArea(p);
    return a;
}

TEST(PolygonDecomposition, AwkwardOutlines)
{
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 0.4f : 1.f, a = float(i) * Mathf::PI / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<Vector2> circle20;
    for (int i = 0; i < 20; ++i) circle20.push_back({std::cos(float(i) * Mathf::PI / 10), std::sin(float(i) * Mathf::PI / 10)});
    std::vector<Vector2> gear;  // 300 points, deeply notched
    for (int i = 0; i < 300; ++i) {
        float r = i % 2 ? 0.6f : 1.f, a = float(i) * 2 * Mathf::PI / 300;
        gear.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // A bar of 5 by 1 with three teeth of 1 by 1, hence the area of 8 in the table.
    std::vector<Vector2> comb{{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // An area of -1 means that the expected value is computed from the outline itself. The bow tie
    // cannot use that because it crosses itself, so it states the area of its hull, the unit
    // square.
    const struct { const char* name; std::vector<Vector2> outline; float area; bool empty; } kCases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, false},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, false},
        {"concave arrow (4 points)", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, 1.5f, false},
        {"bow tie (4 points, crossing)", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1, false},  // its hull
        {"star", star, -1, false},
        {"20-gon needs more than one piece", circle20, -1, false},
        {"comb", comb, 8, false},
        {"300-point gear", gear, -1, false},
        {"repeated points", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, true},
        {"two points", {{0, 0}, {1, 1}}, 0, true},
        {"empty", {}, 0, true},
        {"not a number", {{0, 0}, {NAN, 1}, {1, 1}}, 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto pieces = DecomposePolygon(c.outline);
        EXPECT_EQ(pieces.empty(), c.empty);
        EXPECT_TRUE(AllConvexAndSmall(pieces));
        float expected = c.area >= 0 ? c.area : std::fabs(PolygonArea(c.outline));
        EXPECT_NEAR(TotalArea(pieces), expected, 1e-3f);
    }
    // Each diagonal cut adds two corners, so two pieces would have 22 to share but hold only 16.
    // Three have 24 and can hold exactly 24.
    EXPECT_GE(DecomposePolygon(circle20).size(), 3u);
}

TEST(PolygonDecomposition, AConcaveColliderHoldsABallInItsCup)
{
    TestWorld world;
    GameObject* cup = GameObject::Create("Cup");
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    // The cup has no Rigidbody2D and so stays in place. Its floor is at 0.5 and its inner walls
    // are at -1.5 and 1.5.
    poly->points = {{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}};
    GameObject* ball = MakeCircle({1, 3}, 0.4f);
    world.Step(3);
    Vector3 p = ball->transform().position();
    // Floor height plus radius is 0.5 + 0.4 = 0.9. If the hollow were filled in, the ball would
    // come to rest at about 2.4 on the rim.
    EXPECT_NEAR(p.y, 0.9f, 0.03f);
    EXPECT_LT(std::fabs(p.x), 1.2f);
}

// ---- traced sprites ---------------------------------------------------------------------

std::vector<uint8_t> Picture(int w, int h, const std::vector<std::string>& rows)
{
    // Four bytes a pixel, all zero, so the picture starts fully transparent. A '#' sets only the
    // fourth byte, the alpha; rows must hold at least h strings of w characters.
    std::vector<uint8_t> px(size_t(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[size_t(y)][size_t(x)] == '#') px[size_t((y * w + x) * 4 + 3)] = 255;
    return px;
}

TEST(SpriteOutline, TracesOpaqueIslandsInUnits)
{
    // Row 0 is the top of the picture.
    std::vector<std::string> rows = {
        "..........",
        ".####.....",
        ".####...##",
        ".####...##",
        "..........",
    };
    auto px = Picture(10, 5, rows);
    ImageView img{px.data(), 10, 5, 0};
    // Ten pixels make one unit, and the pivot is 5 pixels from the left on the bottom edge.
    auto outlines = TraceSpriteOutlines(img, 10, {5, 0});
    // The checks below index both outlines, so a wrong count has to end the test here.
    ASSERT_EQ(outlines.size(), 2u);
    // The block is 4 by 3 pixels, and a pixel covers 1/100 of a square unit, which gives 0.12.
    EXPECT_NEAR(PolygonArea(outlines[0]), 12 / 100.f, 1e-4f);  // the big block first
    EXPECT_NEAR(PolygonArea(outlines[1]), 4 / 100.f, 1e-4f);
    float minX = 1e9f, maxY = -1e9f;
    for (Vector2 p : outlines[0]) { minX = std::min(minX, p.x); maxY = std::max(maxY, p.y); }
    EXPECT_NEAR(minX, (1 - 5) / 10.f, 1e-4f);
    // Picture rows run downwards but y runs up: one clear row above the block leaves its top edge
    // 4 pixels above the bottom.
    EXPECT_NEAR(maxY, 4 / 10.f, 1e-4f);
}

TEST(SpriteOutline, ADiscSimplifiesToAFewPointsAndMakesACollider)
{
    const int n = 64;
    std::vector<std::string> rows(n, std::string(n, '.'));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if ((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f) < 30 * 30) rows[size_t(y)][size_t(x)] = '#';
    auto px = Picture(n, n, rows);
    auto outlines = TraceSpriteOutlines({px.data(), n, n, 0}, 32, {32, 32});
    ASSERT_EQ(outlines.size(), 1u);
    // The edge of such a disc is a staircase of a couple of hundred pixel sides, so staying under
    // 60 points proves that it was simplified.
    EXPECT_LT(outlines[0].size(), 60u);
    EXPECT_NEAR(PolygonArea(outlines[0]), Mathf::PI * (30 / 32.f) * (30 / 32.f), 0.08f);
    TestWorld world;
    GameObject* go = GameObject::Create("Disc");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPaths(outlines);
    // No frame runs after SetPaths, so the shapes must be rebuilt by the call itself.
    EXPECT_GE(poly->shapeCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({0.8f, 0}));
    // This point is about 0.99 from the centre, outside the radius of 30 / 32 = 0.94 but inside
    // the bounding square, so a plain box would fail here.
    EXPECT_FALSE(poly->OverlapPoint({0.7f, 0.7f}));
}

TEST(SpriteOutline, BadInputGivesNothing)
{
    uint8_t one[4] = {0, 0, 0, 255};
    // The size claims 4 by 4 pixels, so the null pointer must be noticed before a pixel is read.
    EXPECT_TRUE(TraceSpriteOutlines({nullptr, 4, 4, 0}, 100, {}).empty());
    // Zero pixels per unit gives no usable scale, since positions are divided by it.
    EXPECT_TRUE(TraceSpriteOutlines({one, 1, 1, 0}, 0, {}).empty());
    EXPECT_TRUE(TraceSpriteOutlines({one, 1, 1, 0}, 100, {}).empty());  // smaller than the smallest island
}

}  // namespace
}  // namespace plinthar::test
