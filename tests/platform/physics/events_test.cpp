// Contact and trigger events, per-pair ignoring and the layer matrix.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace plinthar::test {
namespace {

/// Writes down every contact and trigger event its object receives.
class Recorder final : public Component {
public:
    // Holds begin and end events in order of arrival, with trigger entries marked by a leading
    // "t". Stays are only counted, so a test can compare the whole log with a short list.
    std::vector<std::string> log;
    int stays = 0, triggerStays = 0;
    // The enter fields are overwritten by each new contact, so they describe the latest one.
    float enterSpeed = 0;
    Vector2 enterNormal, enterPoint;
    int enterPoints = 0;
    std::string enterOther;
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        log.push_back("enter " + c.gameObject->name);
        enterSpeed = c.relativeVelocity.magnitude();
        enterPoints = c.contactCount();
        // The first contact is read only when there is one; with no points the normal and point
        // keep their previous values.
        if (c.contactCount()) { enterNormal = c.GetContact(0).normal; enterPoint = c.GetContact(0).point; }
        enterOther = c.collider->name();
        // Seen from the receiver, `collider` belongs to the other side and `otherCollider` to its
        // own. The check compares against the recorder's own object, so at the moment of an enter
        // the recorder has to sit on the object that carries the collider, not on a parent body.
        EXPECT_EQ(&c.otherCollider->gameObject(), &gameObject());
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D& c) override { log.push_back("exit " + c.gameObject->name); }
    void OnTriggerEnter2D(Collider2D& o) override { log.push_back("tenter " + o.name()); }
    void OnTriggerStay2D(Collider2D&) override { ++triggerStays; }
    void OnTriggerExit2D(Collider2D& o) override { log.push_back("texit " + o.name()); }
};

// The name "Zone" is part of what the tests compare, since it ends up in the logs as "tenter Zone"
// and "texit Zone".
GameObject* MakeZone(Vector2 pos, Vector2 size)
{
    GameObject* z = MakeBox(pos, size, RigidbodyType2D::Static, false, "Zone");
    z->GetComponent<BoxCollider2D>()->isTrigger = true;
    return z;
}

TEST(Trigger, EnterStayEveryStepThenExit)
{
    TestWorld world;
    GameObject* zone = MakeZone({0, 0}, {4, 1});
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* ball = MakeCircle({0, 2}, 0.25f);
    auto* ballLog = ball->AddComponent<Recorder>();
    int steps = 0, inside = 0;
    while (steps < 100) {
        world.Frames(1);
        ++steps;
        // A log of exactly one entry means entered but not yet left. The count includes the
        // entering step and excludes the leaving one, and the entering step reports no stay: 12
        // steps inside give 11 stays, hence `inside - 1` below.
        if (!ballLog->log.empty() && ballLog->log.size() == 1) ++inside;
    }
    ASSERT_EQ(ballLog->log, (std::vector<std::string>{"tenter Zone", "texit Zone"}));
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"tenter Ball", "texit Ball"}));
    // Every step between the entering step and the leaving one reports a stay.
    EXPECT_EQ(ballLog->triggerStays, inside - 1);
    EXPECT_EQ(zoneLog->triggerStays, inside - 1);
    EXPECT_GT(inside, 3);
    EXPECT_TRUE(ballLog->log.size() == 2 && zoneLog->stays == 0);  // triggers never report contacts
}

// Destroying an object inside a zone has to end the overlap like a normal exit, once, whether the
// object goes at once or through the ordinary Destroy.
TEST(Trigger, ObjectDestroyedInsideLeavesOnce)
{
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        TestWorld world;
        // Without gravity the ball stays in the zone, so the exit can only come from its
        // destruction.
        Physics2D::SetGravity({0, 0});
        GameObject* zone = MakeZone({0, 0}, {4, 4});
        auto* zoneLog = zone->AddComponent<Recorder>();
        GameObject* ball = MakeCircle({0, 0}, 0.25f);
        world.Step(0.1f);
        ASSERT_EQ(zoneLog->log, (std::vector<std::string>{"tenter Ball"}));
        if (immediate) DestroyImmediate(ball);
        else Destroy(ball);
        world.Step(0.1f);
        EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"tenter Ball", "texit Ball"}));
        // Sampled after the exit has been reported; a pair still being followed would raise it in
        // the next step.
        int stays = zoneLog->triggerStays;
        world.Step(0.1f);
        EXPECT_EQ(zoneLog->triggerStays, stays);
    }
}

// The body has no collider and the hand has no rigidbody. One overlap therefore has two receivers:
// the object that owns the collider and the object that owns the body it belongs to.
TEST(Trigger, ColliderOnAChildReportsToItsObjectAndTheBody)
{
    TestWorld world;
    MakeZone({0, 0}, {4, 1});
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({0, 2});
    body->AddComponent<Rigidbody2D>();
    auto* bodyLog = body->AddComponent<Recorder>();
    GameObject* hand = GameObject::Create("Hand", &body->transform());
    hand->AddComponent<CircleCollider2D>()->radius = 0.2f;
    auto* handLog = hand->AddComponent<Recorder>();
    // 1.5 s of free fall is about 11 m, so the hand has passed right through the zone.
    world.Step(1.5f);
    EXPECT_EQ(handLog->log, (std::vector<std::string>{"tenter Zone", "texit Zone"}));
    EXPECT_EQ(bodyLog->log, handLog->log);
}

TEST(Contact, EnterCarriesTheImpactSpeedNormalAndPoint)
{
    // The height is the gap under the ball, whose centre starts a radius higher. The expected
    // speeds are about 4.43 m/s for 1 m and 9.90 m/s for 5 m.
    const struct { float height; } kDrops[] = {{1}, {5}};
    for (const auto& c : kDrops) {
        SCOPED_TRACE(c.height);
        TestWorld world;
        MakeGround(0);
        GameObject* ball = MakeCircle({0, c.height + 0.5f}, 0.5f);
        auto* log = ball->AddComponent<Recorder>();
        world.Step(2.5f);
        // Stops the test here if nothing was hit, because `front()` on an empty log is undefined.
        ASSERT_FALSE(log->log.empty());
        EXPECT_EQ(log->log.front(), "enter Ground");
        // Closing speed just before the impact: sqrt(2 g h), give or take a step of gravity.
        EXPECT_NEAR(log->enterSpeed, std::sqrt(2 * 9.81f * c.height), 0.35f);
        // A circle on a flat surface touches at a single point.
        EXPECT_EQ(log->enterPoints, 1);
        EXPECT_NEAR(log->enterNormal.y, 1, 1e-3f);  // from the ground towards the ball
        EXPECT_NEAR(log->enterPoint.y, 0, 0.05f);
        // The longer drop lands after about 1 s of the 2.5 s, which leaves ample time for stays.
        EXPECT_GT(log->stays, 10);
    }
}

TEST(Contact, AListenerAddedDuringAContactHearsItsStays)
{
    TestWorld world;
    MakeGround(0);
    // Placed at its resting height, so the contact already exists when the recorder is added.
    GameObject* box = MakeBox({0, 0.5f});
    world.Step(0.5f);
    auto* log = box->AddComponent<Recorder>();
    world.Step(0.2f);
    // Ten stays in 0.2 s means one per step of 0.02 s. The count is exact, so a change of the step
    // length changes it here and in the next test.
    EXPECT_EQ(log->stays, 10);
    EXPECT_TRUE(log->log.empty());  // it came too late for the enter
}

// Stays follow the listeners as they come and go while the contact lasts: on the
// body's object of a collider on a child, taken away, and back again.
TEST(Contact, ListenersComingAndGoingDuringAContact)
{
    TestWorld world;
    MakeGround(0);
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({0, 0.3f});
    body->AddComponent<Rigidbody2D>();
    GameObject* foot = GameObject::Create("Foot", &body->transform());
    // The foot reaches 0.25 below the body's centre at 0.3, so it drops only 5 cm and has settled
    // before the first listener arrives.
    foot->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    world.Step(0.5f);
    auto* bodyLog = body->AddComponent<Recorder>();
    world.Step(0.2f);
    EXPECT_EQ(bodyLog->stays, 10);

    DestroyImmediate(bodyLog);
    // Now the listener is on the collider's own object, where before it was on the body's; both
    // places must hear the same contact.
    auto* footLog = foot->AddComponent<Recorder>();
    world.Step(0.2f);
    EXPECT_EQ(footLog->stays, 10);
    DestroyImmediate(footLog);
    world.Step(0.2f);  // nobody listens: the pair is no longer followed
    auto* again = body->AddComponent<Recorder>();
    world.Step(0.1f);
    // The stays resume after a gap without listeners: 0.1 s gives 5. The contact itself never
    // ended, so no second enter is logged.
    EXPECT_EQ(again->stays, 5);
    EXPECT_TRUE(again->log.empty());
}

TEST(Contact, DisabledColliderStopsTouching)
{
    TestWorld world;
    MakeGround(0);
    GameObject* box = MakeBox({0, 0.5f});
    auto* log = box->AddComponent<Recorder>();
    world.Step(0.5f);
    // Only the collider goes; the body stays dynamic. The contact ends with an exit, and the box
    // falls about 1.2 m in the next half second.
    box->GetComponent<Collider2D>()->SetEnabled(false);
    world.Step(0.5f);
    // Compared before the box is put back, because landing again would add another enter.
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter Ground", "exit Ground"}));
    EXPECT_LT(box->transform().position().y, -0.5f);
    // Lifted above the ground before the collider returns, so that it lands from above instead of
    // reappearing below the surface.
    box->transform().SetPosition({0, 2});
    box->GetComponent<Collider2D>()->SetEnabled(true);
    world.Step(1.5f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST(Contact, ExitWhenItLeaves)
{
    TestWorld world;
    Physics2D::SetGravity({0, 0});
    GameObject* a = MakeBox({0, 0}, {1, 1}, RigidbodyType2D::Dynamic, true, "A");
    // The centres are 0.99 apart and the boxes 1 wide, so they overlap by a centimetre and touch
    // without having to move.
    GameObject* b = MakeBox({0.99f, 0}, {1, 1}, RigidbodyType2D::Dynamic, true, "B");
    auto* la = a->AddComponent<Recorder>();
    auto* lb = b->AddComponent<Recorder>();
    world.Frames(2);
    // Sends B away from A, which ends the contact; each side must then name the other in its exit.
    Body(b).SetVelocity({3, 0});
    world.Step(0.5f);
    EXPECT_EQ(la->log, (std::vector<std::string>{"enter B", "exit B"}));
    EXPECT_EQ(lb->log, (std::vector<std::string>{"enter A", "exit A"}));
}

TEST(Contact, IgnoreCollisionOnAndOffAgain)
{
    TestWorld world;
    GameObject* ground = MakeGround(0);
    auto* groundCol = ground->GetComponent<Collider2D>();
    // A resting box whose contact is ignored leaves (and is told so) and falls through.
    GameObject* box = MakeBox({0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, true, "Resting");
    auto* log = box->AddComponent<Recorder>();
    world.Step(0.5f);
    Physics2D::IgnoreCollision(box->GetComponent<Collider2D>(), groundCol, true);
    // Asked with the two colliders swapped, since the ignore holds for the pair and not for an
    // order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(groundCol, box->GetComponent<Collider2D>()));
    world.Step(1);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter Ground", "exit Ground"}));
    // The box had to wake from rest: a second of free fall takes it to about -4.4.
    EXPECT_LT(box->transform().position().y, -1);
    // Ignored and allowed again before it lands: it lands.
    GameObject* ball = MakeCircle({3, 2});
    Physics2D::IgnoreCollision(ball->GetComponent<Collider2D>(), groundCol, true);
    // One frame with the ignore in force, while the ball is still high above the ground; allowing
    // the pair again must bring back a contact that has not yet begun.
    world.Frames(1);
    Physics2D::IgnoreCollision(ball->GetComponent<Collider2D>(), groundCol, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(groundCol, ball->GetComponent<Collider2D>()));
    world.Step(2);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

// Three boxes stacked at one place, ignoring each other as a group, fall
// through each other onto the ground; a pair allowed again afterwards pushes
// apart while the others still pass through each other.
TEST(Contact, AGroupThatIgnoresItselfAndOnePairAllowedAgain)
{
    TestWorld world;
    MakeGround(0);
    std::vector<GameObject*> boxes;
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 3; ++i) {
        // The boxes start at heights 0.5, 0.8 and 1.1, shifted sideways by 0.2 each, so they
        // overlap from the outset. The ignore has to be set before the first step or they would
        // push each other apart.
        boxes.push_back(MakeBox({0.2f * float(i), 0.5f + 0.3f * float(i)}));
        colliders.push_back(boxes.back()->GetComponent<Collider2D>());
    }
    // The null entry is deliberate: it must be passed over without losing any pair of the three
    // real colliders.
    Physics2D::IgnoreCollisionAmong({colliders[0], colliders[1], nullptr, colliders[2]});
    for (size_t i = 0; i < 3; ++i)
        for (size_t k = 0; k < 3; ++k) {
            if (i == k) continue;
            EXPECT_TRUE(Physics2D::GetIgnoreCollision(colliders[i], colliders[k]));
        }
    // The highest box has 0.6 m to fall, which takes about 0.35 s.
    world.Step(0.4f);
    for (GameObject* b : boxes) EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f) << "each lies on the ground, inside the others";
    // Only the outer pair is allowed again; the checks below make sure that the two pairs with the
    // middle box stay ignored.
    Physics2D::IgnoreCollision(colliders[0], colliders[2], false);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(colliders[0], colliders[1]));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(colliders[1], colliders[2]));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(colliders[0], colliders[2]));
    world.Step(2);
    // Upright boxes of 1 m that do not overlap are at least 1 m apart along one axis, so the sum
    // of both distances reaches about 1. It starts at 0.4 here, and 0.9 leaves room for slight
    // contact overlap.
    const float apart = std::fabs(boxes[0]->transform().position().x - boxes[2]->transform().position().x) +
                        std::fabs(boxes[0]->transform().position().y - boxes[2]->transform().position().y);
    EXPECT_GT(apart, 0.9f) << "the pair allowed again no longer overlaps";
}

// A pit filled with balls dropped in rows: for the first second nearly every
// ball moves each step, so the broad phase is rebuilt while contacts begin and
// end by the thousand. Any pair it loses shows as two balls sinking into each
// other, or one falling through the floor.
TEST(Contact, APitFullOfFallingBallsLosesNoPair)
{
    TestWorld world;
    MakeGround(0);
    // The walls are 0.5 thick, so their inner faces stand at x = -2 and x = 2.
    MakeBox({-2.25f, 10}, {0.5f, 20}, RigidbodyType2D::Static, false, "Wall");
    MakeBox({2.25f, 10}, {0.5f, 20}, RigidbodyType2D::Static, false, "Wall");
    std::vector<GameObject*> balls;
    // Twenty rows of eight, 0.6 apart in height. Neighbours are 0.4 apart and the balls 0.36
    // across, so none overlap at the start; odd rows are shifted by 0.05 so that balls do not land
    // exactly on top of each other.
    for (int i = 0; i < 160; ++i)
        balls.push_back(MakeCircle({-1.6f + 0.4f * float(i % 8) + 0.05f * float(i / 8 % 2), 0.4f + 0.6f * float(i / 8)}, 0.18f));
    world.Step(4);
    int sunk = 0, fallen = 0;
    for (size_t i = 0; i < balls.size(); ++i) {
        // A ball lying on the floor has its centre at about 0.18, so anything under 0.1 has gone
        // into it, and a centre beyond 2 is inside a wall or past it.
        const Vector2 a = Vector2(balls[i]->transform().position());
        if (a.y < 0.1f || std::fabs(a.x) > 2) ++fallen;
        // Starts after `i` so that each pair counts once. Touching centres are 0.36 apart; the
        // limit of 0.3 tolerates balls pressed together by the pile.
        for (size_t k = i + 1; k < balls.size(); ++k)
            if ((a - Vector2(balls[k]->transform().position())).magnitude() < 0.3f) ++sunk;
    }
    EXPECT_EQ(fallen, 0) << "balls left the pit";
    EXPECT_EQ(sunk, 0) << "pairs of balls inside each other";
}

TEST(Layers, MatrixFromTheLayerFile)
{
    // `rests` is the expected result for a box of layer `item` dropped on a ground of layer
    // `ground`. Layer 14 shows that the table is about pairs: it passes through layers 0 and 14
    // but rests on 8.
    const struct { const char* name; int ground; int item; bool rests; } kCases[] = {
        {"default on default", 0, 0, true},
        {"debris on default", 0, 10, true},
        {"debris on debris", 10, 10, false},
        {"no-collision item on default", 0, 14, false},
        {"no-collision item on ground layer", 8, 14, true},
        {"no-collision item on no-collision", 14, 14, false},
        {"UI touches nothing else", 0, 5, false},
        {"ray-ignored layer still collides", 0, 2, true},
    };
    EXPECT_EQ(LayerMask::NameToLayer("NoCollision"), 14);
    EXPECT_EQ(LayerMask::LayerToName(10), "Debris");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        GameObject* ground = MakeGround(0);
        ground->layer = c.ground;
        GameObject* box = MakeBox({0, 1});
        box->layer = c.item;
        world.Step(1);
        // A box that rests lies at 0.5; one that passes through is near -3.9 after a second.
        EXPECT_EQ(box->transform().position().y > 0.4f, c.rests);
        // The query must agree with what the simulation did, so both are checked against the same
        // row.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.ground, c.item), !c.rests);
    }
}

TEST(Layers, ChangingALayerAtRunTimeRefilters)
{
    TestWorld world;
    MakeGround(0);
    GameObject* box = MakeBox({0, 0.5f});
    world.Step(0.5f);
    // Changed in the middle of a resting contact, with no further call: the assignment alone must
    // end the contact and let the box through.
    box->layer = 14;
    world.Step(1);
    EXPECT_LT(box->transform().position().y, -1);
}

// All texts are tried in the same world, and after each one a name and a matrix entry are read
// back, so a file that is refused halfway through but partly applied would show.
TEST(Layers, BadFilesAreReportedAndChangeNothing)
{
    TestWorld world;
    const char* kBad[] = {"not json", R"({"layers": [], "collisions": []})",
                          R"({"layers": ["a"], "collisions": ["1"]})"};
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Physics2D::LoadLayerSettingsFromText(text, "test"));
        EXPECT_EQ(LayerMask::NameToLayer("Debris"), 10);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 10));
    }
}

}  // namespace
}  // namespace plinthar::test
