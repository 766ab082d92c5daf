// Values the simulation cannot take (from templates, saves, scripts or game
// code) are clamped or refused with a warning; the game never aborts on them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace plinthar::test {
namespace {

// Feeds NaN, infinities and oversized numbers to templates, body setters, joint fields, placements
// and queries, then checks that positions stay finite or that a query comes back empty. The
// spawning, setter, joint and placement loops build a fresh TestWorld for each case, so a value
// that upsets one simulation cannot spoil the next. Where a warning is expected, a Warnings
// collector is created before the object under test, because it hears only what is logged after it
// subscribes.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

/// Collects the warnings logged while it lives.
class Warnings {
public:
    // The callback captures this, so the collector must stay at one address while subscribed.
    // lines_ is declared before id_ and is therefore already built when Subscribe runs.
    Warnings() : id_(Log::Subscribe([this](LogLevel l, const std::string& m) { if (l >= LogLevel::Warning) lines_.push_back(m); })) {}
    // Unsubscribing in the destructor body happens before the members are destroyed, so no late
    // message can reach a dead vector.
    ~Warnings() { Log::Unsubscribe(id_); }
    // Matches a case-sensitive fragment anywhere in a message, so a case needs only the telling
    // part of the text, such as "drag -1".
    bool Mention(const std::string& text) const
    {
        for (const auto& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Joins the collected lines for the failure output, which shows what was logged instead of the
    // expected text.
    std::string All() const
    {
        std::string s;
        for (const auto& l : lines_) s += l + "\n";
        return s;
    }

private:
    std::vector<std::string> lines_;
    int id_;
};

// Tests both axes, since a bad number may reach just one of them; z plays no part in the 2D
// simulation.
bool Finite(Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

TEST(BadValues, TemplateFieldsTheSimulationCannotTakeAreClampedWhenSpawned)
{
    // Each of these aborted the game inside Box2D when the item was spawned.
    const struct { const char* name; const char* body; const char* collider; const char* warning; } kCases[] = {
        {"negative drag", R"("drag": -1)", "", "drag -1"},
        {"negative angular drag", R"("angularDrag": -3)", "", "angularDrag -3"},
        {"huge velocity", R"("velocity": [1e39, 0])", "", "velocity is out of range"},
        {"huge angular velocity", R"("angularVelocity": 1e30)", "", "angularVelocity"},
        {"huge mass", R"("mass": 1e39)", "", "mass"},
        {"huge gravity scale", R"("gravityScale": 1e38)", "", "gravityScale"},
        {"huge density, automatic mass", R"("useAutoMass": true)", R"(, "density": 1e38)", "density"},
        {"huge box", "", R"(, "size": [1e30, 1e30])", "a shape reaches farther"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        // Subscribed before the template is loaded, so a warning counts whether it comes from
        // loading, spawning or stepping.
        Warnings warnings;
        MakeGround(0);
        // c refers to the array element itself, so the pointer difference is its index and the
        // names run from Bad0 to Bad7.
        std::string name = std::string("Bad") + std::to_string(&c - kCases);
        // The body text gets its comma here and only when it is not empty, while the collider
        // texts bring their own. The first case becomes {"type": "Rigidbody2D", "drag": -1}
        // followed by a plain BoxCollider2D.
        std::string json = std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Rigidbody2D")" +
                           (*c.body ? ", " : "") + c.body + R"(}, {"type": "BoxCollider2D")" + c.collider + "}]}";
        // Looks the name up first, so a template still registered from an earlier run is reused
        // instead of loaded again. A failed load ends the whole test, because Spawn needs the
        // template.
        ASSERT_NE(Templates::Find(name) ? Templates::Find(name) : Templates::LoadFromText(json, name + ".json"), nullptr)
            << json;
        Spawned s = world.Spawn(name, {0, 2});
        world.Step(1);
        EXPECT_TRUE(Finite(s->transform().position()));
        EXPECT_TRUE(std::isfinite(s.Get<Rigidbody2D>().velocity().x));
        EXPECT_TRUE(warnings.Mention(c.warning)) << warnings.All();
    }
}

// 3e38 is still a valid float, but the largest is about 3.4e38, so doubling or squaring it gives
// infinity. Checking the argument for finiteness alone would therefore not be enough.
TEST(BadValues, SettersRefuseOrClampWhatWouldOverflow)
{
    // The lambdas capture nothing, which lets them convert to plain function pointers; kNaN and
    // kInf are usable inside because they are constants at namespace scope.
    const struct { const char* name; void (*apply)(Rigidbody2D&); } kCases[] = {
        {"velocity", [](Rigidbody2D& rb) { rb.SetVelocity({3e38f, -3e38f}); }},
        {"NaN velocity", [](Rigidbody2D& rb) { rb.SetVelocity({kNaN, 0}); }},
        {"angular velocity", [](Rigidbody2D& rb) { rb.SetAngularVelocity(3e38f); }},
        {"force", [](Rigidbody2D& rb) { rb.AddForce({3e38f, 3e38f}); }},
        {"impulse", [](Rigidbody2D& rb) { rb.AddForce({3e38f, 0}, ForceMode2D::Impulse); }},
        {"force at a point", [](Rigidbody2D& rb) { rb.AddForceAtPosition({1e20f, 0}, {3e38f, 0}); }},
        {"torque", [](Rigidbody2D& rb) { rb.AddTorque(3e38f, ForceMode2D::Impulse); }},
        {"move far", [](Rigidbody2D& rb) { rb.MovePosition({3e38f, 0}); }},
        {"teleport far", [](Rigidbody2D& rb) { rb.SetPosition({0, 3e38f}); }},
        {"gravity scale", [](Rigidbody2D& rb) { rb.SetGravityScale(kInf); }},
        {"NaN drag", [](Rigidbody2D& rb) { rb.SetDrag(kNaN); }},
        {"NaN mass", [](Rigidbody2D& rb) { rb.SetMass(kNaN); }},
        {"huge mass", [](Rigidbody2D& rb) { rb.SetMass(3e38f); }},
        {"world gravity", [](Rigidbody2D&) { Physics2D::SetGravity({0, -3e38f}); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        MakeGround(0);
        GameObject* box = MakeBox({0, 2});
        // One frame passes first, so the setter acts on a body that is already being simulated.
        world.Frames(1);
        c.apply(Body(box));
        world.Step(1);
        EXPECT_TRUE(Finite(box->transform().position()));
        EXPECT_TRUE(std::isfinite(Body(box).velocity().x) && std::isfinite(Body(box).velocity().y));
        // Finite is not enough here: the speed must also stay within 1e5, which a value passed
        // through unclamped would exceed.
        EXPECT_LE(Body(box).velocity().magnitude(), 1e5f);
        // SetGravity is static rather than a call on this world, so the normal value is put back
        // after the last case changes it.
        Physics2D::SetGravity({0, -9.81f});
    }
}

TEST(BadValues, JointFieldsOutOfRangeAreClamped)
{
    const struct { const char* name; void (*setup)(HingeJoint2D&); } kCases[] = {
        {"NaN limits", [](HingeJoint2D& j) { j.useLimits = true; j.limits.min = kNaN; j.limits.max = 10; }},
        {"endless limits", [](HingeJoint2D& j) { j.useLimits = true; j.limits.min = -kInf; j.limits.max = kInf; }},
        {"NaN motor", [](HingeJoint2D& j) { j.useMotor = true; j.motor.motorSpeed = kNaN; j.motor.maxMotorTorque = -5; }},
        {"anchor far away", [](HingeJoint2D& j) { j.anchor = {3e38f, 3e38f}; }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        MakeGround(0);
        GameObject* box = MakeBox({0, 2});
        auto* hinge = box->AddComponent<HingeJoint2D>();
        // The fields are written directly with no setter in between, so the bad values have to be
        // caught when the joint takes them up.
        c.setup(*hinge);
        world.Step(0.5f);
        // Changed on the live joint too.
        hinge->limits.max = kNaN;
        // The first half second ran with the set-up values; this second round covers a joint that
        // has already been simulated.
        hinge->motor.maxMotorTorque = kInf;
        world.Step(0.5f);
        EXPECT_TRUE(Finite(box->transform().position()));
    }
    TestWorld world;
    GameObject* box = MakeBox({0, 2});
    auto* target = box->AddComponent<TargetJoint2D>();
    // The target joint gets two rounds as well: a negative force and a NaN frequency before its
    // first step, then a bad target while it is live.
    target->maxForce = -1;
    target->frequency = kNaN;
    world.Step(0.2f);
    target->target = {kNaN, 3e38f};
    world.Step(0.2f);
    EXPECT_TRUE(Finite(box->transform().position()));
}

TEST(BadValues, APlaceBeyondTheWorldStartsTheBodyAtTheOrigin)
{
    // 3e38 is a float; twice that (Box2D's units) is not.
    for (float x : {3e38f, -3e38f, 2e7f}) {
        SCOPED_TRACE(x);
        TestWorld world;
        Warnings warnings;
        GameObject* box = MakeBox({x, 0}, {1, 1}, RigidbodyType2D::Dynamic, true, "Far" + std::to_string(x));
        world.Step(0.2f);
        EXPECT_TRUE(Finite(box->transform().position()));
        // For 2e7 doubling does not overflow, so only a range limit can refuse it. The 1e7 bound
        // fails if the box is left where it was asked to be.
        EXPECT_LT(std::fabs(box->transform().position().x), 1e7f);
        EXPECT_TRUE(warnings.Mention("invalid placement")) << warnings.All();
    }
}

TEST(BadValues, QueriesFromPlacesNoBodyCanBeFindNothing)
{
    TestWorld world;
    MakeGround(0);
    world.Frames(1);
    // A 0.6 m probe at 2e7 m has both ends on the same float: Box2D asserts on such a ray.
    for (float y : {2e7f, 1e30f, kNaN, kInf}) {
        SCOPED_TRACE(y);
        EXPECT_FALSE(Physics2D::Raycast({0, y}, {0, -1}, 0.6f).collider);
        // Floats near 2e7 are 2 apart, so y - 0.6f rounds back to y and the line has no length.
        EXPECT_TRUE(Physics2D::LinecastAll({0, y}, {0, y - 0.6f}).empty());
        EXPECT_EQ(Physics2D::OverlapCircle({0, y}, 1), nullptr);
        EXPECT_EQ(Physics2D::OverlapPoint({0, y}), nullptr);
        EXPECT_TRUE(Physics2D::OverlapBoxAll({0, y}, {1, 1}, 0).empty());
    }
    // From here the places are valid and the ground is in reach, so an empty result can only come
    // from refusing the NaN direction, the NaN distance or the bad radius.
    EXPECT_FALSE(Physics2D::Raycast({0, 1}, {kNaN, -1}, 5).collider);
    EXPECT_FALSE(Physics2D::Raycast({0, 1}, {0, -1}, kNaN).collider);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, kNaN), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, kInf), nullptr);
    // Ordinary queries still work.
    EXPECT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}, 10).collider);
}

TEST(BadValues, APersonFarAwayOrNowhereDoesNotAbortTheGame)
{
    for (float y : {2e7f, 1e30f, kNaN}) {
        SCOPED_TRACE(y);
        TestWorld world;
        Spawned human = world.Spawn("Human", {0, y});
        world.Step(1);
        // Only survival is asserted; where the human ends up is left open.
        EXPECT_TRUE(human.Alive());
    }
}

}  // namespace
}  // namespace plinthar::test
