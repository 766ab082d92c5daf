// Render components without a GPU: camera conversions, textures, sprites from
// paths, the animator's state machine, particle emission and collisions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw.h"
#include "support/test_world.h"

namespace plinthar::test {

// Each row ties a world point to its pixel for one camera, and both directions are checked against
// the table, not against each other, so two conversions wrong in the same way can't cancel out.
TEST(CameraConversion, ScreenWorldAndViewportTable)
{
    // 800 x 600 screen, orthographic size 3: 8 x 6 units visible, 100 px per unit.
    const Vector2 screen{800, 600};
    // The scale comes from the viewport's height alone: pixels per unit = height / (2 × size).
    // Size 6 gives 600 / 12 = 50, so (4, 3) lands at 400 + 200, 300 + 150. The right-half viewport
    // is still 600 px high, so it stays at 100 px per unit and only its centre moves, to 400 + 400
    // / 2 = 600.
    const struct { const char* name; Vector2 cam; float size; Rect vp; Vector2 world; Vector2 pixel; } kCases[] = {
        {"centre", {0, 0}, 3, {0, 0, 1, 1}, {0, 0}, {400, 300}},
        {"lower-left corner", {0, 0}, 3, {0, 0, 1, 1}, {-4, -3}, {0, 0}},
        {"upper-right corner", {0, 0}, 3, {0, 0, 1, 1}, {4, 3}, {800, 600}},
        {"moved camera", {10, -2}, 3, {0, 0, 1, 1}, {11, -2}, {500, 300}},
        {"zoomed out", {0, 0}, 6, {0, 0, 1, 1}, {4, 3}, {600, 450}},
        {"right half viewport", {0, 0}, 3, {0.5f, 0, 0.5f, 1}, {0, 0}, {600, 300}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Vector2 px = Camera::WorldToScreen(c.world, c.cam, c.size, screen, c.vp);
        EXPECT_NEAR(px.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(px.y, c.pixel.y, 1e-3f);
        Vector2 back = Camera::ScreenToWorld(c.pixel, c.cam, c.size, screen, c.vp);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST(CameraConversion, ComponentUsesTheConfiguredScreenHeadless)
{
    TestWorld world;  // headless: 1280 x 720
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition({2, 1, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 3.6f;  // 720 px for 7.2 units: 100 px per unit
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(cam->pixelWidth(), 1280);
    // One unit right of and above the camera at (2, 1): 640 + 100 and 360 + 100.
    Vector3 s = cam->WorldToScreenPoint({3, 2, 0});
    EXPECT_NEAR(s.x, 740, 1e-2f);
    EXPECT_NEAR(s.y, 460, 1e-2f);
    EXPECT_NEAR(s.z, 10, 1e-4f);  // distance in front of the camera
    // The middle pixel maps back to the camera's own x and y.
    Vector3 w = cam->ScreenToWorldPoint({640, 360, 10});
    EXPECT_NEAR(w.x, 2, 1e-4f);
    EXPECT_NEAR(w.y, 1, 1e-4f);
    Vector3 v = cam->WorldToViewportPoint({2, 1, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    // Viewport (1, 1) is the upper-right corner: half the height is 3.6 and half the width 3.6 ×
    // 16 / 9 = 6.4, so the point is (2 + 6.4, 1 + 3.6).
    Vector3 vw = cam->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(vw.x, 2 + 3.6f * 16 / 9, 1e-3f);
    EXPECT_NEAR(vw.y, 4.6f, 1e-4f);
}

TEST(Texture, PixelsRoundTripThroughPng)
{
    // Valid pixels are x 0 to 2 and y 0 to 1, with row 0 at the bottom. A flipped row order in
    // either the encoder or the decoder would move the two marked corners.
    Texture t(3, 2);
    t.SetPixel(0, 0, Color::red());          // lower-left
    t.SetPixel(2, 1, Color(0, 0, 1, 0.5f));  // upper-right, half transparent
    t.SetPixel(5, 5, Color::green());        // outside: ignored
    // Reading outside the picture gives clear instead of failing, to match the ignored write
    // above.
    EXPECT_EQ(t.GetPixel(-1, 0), Color::clear());
    auto png = t.EncodeToPNG();
    // A PNG opens with an 8-byte signature whose second byte is 'P'. Stopping here on a shorter
    // result also keeps the index below in range.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = Texture::FromImageBytes(png, FilterMode::Point);
    // The filter mode is not part of the picture, so the caller hands it over when loading.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->filterMode, FilterMode::Point);
    EXPECT_EQ(back->GetPixel(0, 0), Color::red());
    // An 8-bit channel has no exact 0.5 (127 / 255 or 128 / 255 is the nearest), hence the
    // tolerance. Full red and clear survive exactly.
    EXPECT_NEAR(back->GetPixel(2, 1).a, 0.5f, 0.01f);
    EXPECT_EQ(back->GetPixel(1, 1), Color::clear());
}

TEST(Texture, BadImageBytesGiveNoTexture)
{
    // Both an empty buffer and bytes of no known format must come back as null, which callers have
    // to check for.
    EXPECT_EQ(Texture::FromImageBytes({}), nullptr);
    EXPECT_EQ(Texture::FromImageBytes({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}), nullptr);
}

TEST(Sprite, LoadedByPathWithItsSettings)
{
    TestWorld world;
    auto crate = Resources::Load<Sprite>("Sprites/Test/Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->rect.width, 100);
    EXPECT_EQ(crate->rect.height, 100);
    auto disc = Resources::Load<Sprite>("Sprites/Test/Disc");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->texture, crate->texture);  // small pictures share a texture page
    // With a shared page the texture pointer no longer tells two sprites apart; only the rectangle
    // does.
    EXPECT_NE(disc->rect, crate->rect);
    // The page holds the picture where the rectangle says: the crate's outline
    // corner is dark, the disc's corner is clear.
    EXPECT_LT(crate->texture->GetPixel(int(crate->rect.x) + 1, int(crate->rect.y) + 1).r, 0.3f);
    EXPECT_EQ(disc->texture->GetPixel(int(disc->rect.x), int(disc->rect.y)).a, 0);
    EXPECT_FLOAT_EQ(crate->pixelsPerUnit, 100);
    EXPECT_EQ(crate->size(), Vector2(1, 1));
    auto spark = Resources::Load<Sprite>("Sprites/Effects/Spark");  // Spark.sprite.json: 320 px per unit
    ASSERT_TRUE(spark);
    EXPECT_FLOAT_EQ(spark->pixelsPerUnit, 320);
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/NoSuchThing"), nullptr);

    // Sprites made at run time from part of a texture, pivot at the bottom centre.
    auto tex = std::make_shared<Texture>(64, 32);
    // 32 px at 32 px per unit is 1 × 1 unit. With the pivot at the bottom centre the sprite spans
    // x -0.5 to 0.5 and y 0 to 1 around its object, so the bounds' centre is (0, 0.5) and the half
    // sizes are 0.5.
    auto part = Sprite::Create(tex, {32, 0, 32, 32}, {0.5f, 0}, 32);
    EXPECT_EQ(part->bounds().center, Vector2(0, 0.5f));
    EXPECT_EQ(part->bounds().extents, Vector2(0.5f, 0.5f));

    // A template field names the sprite by path.
    GameObject* go = GameObject::Create("Crate");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = crate;
    go->transform().SetPosition({3, 0});
    // A negative scale mirrors the sprite, but its bounds must keep positive extents: half of 1
    // unit × |-2| = 1.
    go->transform().SetLocalScale({-2, 1, 1});
    Bounds b = sr->bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1, 1e-5f);
}

TEST(Sprite, BadSettingsFileFallsBackToDefaults)
{
    TestWorld world;
    namespace fs = std::filesystem;
    fs::path root = fs::path(world.dataDir()) / "assets";
    fs::create_directories(root / "sprites");
    Texture t(10, 20);
    auto png = t.EncodeToPNG();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything tries to load the file. The next two writes rely on the same thing.
    std::ofstream(root / "sprites" / "Odd.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Valid JSON in which each setting has the wrong type. The pivot is only half wrong, yet it
    // must fall back as a whole to (0.5, 0.5) and not keep its usable 0.
    std::ofstream(root / "sprites" / "Odd.sprite.json") << R"({"pixelsPerUnit": "many", "pivot": ["left", 0], "pack": "yes"})";
    std::ofstream(root / "sprites" / "Broken.png") << "not a picture";
    // The search roots are shared by the whole process, so the original list is kept here and put
    // back at the end for the tests that follow.
    auto roots = Resources::Roots();
    auto withTemp = roots;
    withTemp.insert(withTemp.begin(), root.string());
    Resources::SetRoots(withTemp);
    auto odd = Resources::Load<Sprite>("Sprites/Odd");
    ASSERT_TRUE(odd);
    EXPECT_FLOAT_EQ(odd->pixelsPerUnit, 100);
    EXPECT_EQ(odd->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(odd->rect.height, 20);
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Broken"), nullptr);
    Resources::SetRoots(roots);
}

// A layer's value follows its place in the list last given to Set, so the same name can sort
// differently after another Set.
TEST(SortingLayers, UnknownNamesSortAsDefault)
{
    EXPECT_LT(SortingLayers::ValueOf("Items"), SortingLayers::ValueOf("Effects"));  // the standard list
    SortingLayers::Set({"Background", "Default", "Foreground"});
    EXPECT_LT(SortingLayers::ValueOf("Background"), SortingLayers::ValueOf("Default"));
    EXPECT_LT(SortingLayers::ValueOf("Default"), SortingLayers::ValueOf("Foreground"));
    EXPECT_EQ(SortingLayers::ValueOf("Nope"), SortingLayers::ValueOf("Default"));
    // Even an empty list leaves "Default" in place, so unknown names still have something to fall
    // back on.
    SortingLayers::Set({});
    EXPECT_EQ(SortingLayers::Names(), std::vector<std::string>{"Default"});
    // The list is global: put the full one back, or later tests would sort with "Default" alone.
    SortingLayers::Set({"Background", "Default", "Items", "Living", "Effects", "Foreground"});
}

// ---- animator ----------------------------------------------------------------

class AnimatorTest : public ::testing::Test {
protected:
    // Builds the door's state machine: Closed, then Opening on a trigger, then Open when the clip
    // ends, and back to Closed from any state while Locked is true. Opening is the only state with
    // a curve; it turns the door itself from 0 to 90 degrees in 0.5 s.
    void SetUp() override
    {
        go = GameObject::Create("Door");
        anim = go->AddComponent<Animator>();
        AnimatorState closed{"Closed", 1, true, 1, {}};
        AnimatorState opening{"Opening", 0.5f, false, 1, {{"", "rotation", {{0, 0, ""}, {0.5f, 90, ""}}}}};
        AnimatorState open{"Open", 1, true, 1, {}};
        anim->states = {closed, opening, open};
        // "Open" names both a trigger and a state. SetTrigger means the former, IsInState and the
        // transitions' end points the latter.
        anim->parameters = {{"Open", true, false}, {"Locked", false, false}};
        anim->transitions = {
            {"Closed", "Opening", "Open", true, false, 1},   // a trigger
            {"Opening", "Open", "", true, true, 1},          // when the clip ends
            {"Any", "Closed", "Locked", true, false, 1},     // a bool from every state
        };
        anim->Advance(0);  // enters the default state, as the first frame does
    }
    // As a fixture member the world is built before SetUp runs and outlives the test body, so the
    // objects made in SetUp have a world to live in. Each test gets a fresh one.
    TestWorld world;
    GameObject* go = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggerThenExitTimeThenBool)
{
    EXPECT_EQ(anim->currentStateName(), "Closed");
    anim->Advance(2);
    EXPECT_EQ(anim->currentStateName(), "Closed");  // nothing fires on its own
    anim->SetTrigger("Open");
    anim->Advance(0.02f);
    EXPECT_EQ(anim->currentStateName(), "Opening");
    // Half of the 0.5 s clip gives 45 degrees exactly: the 0.02 s step that fired the transition
    // does not count towards the new state's time, or this would read 48.6.
    anim->Advance(0.25f);
    EXPECT_NEAR(go->transform().localRotation(), 45, 1e-3f);
    EXPECT_EQ(anim->currentStateName(), "Opening");
    // 0.55 s in total overruns the 0.5 s clip, so the exit transition fires. The rotation holds at
    // the last key's 90 and does not run on past it.
    anim->Advance(0.3f);
    EXPECT_TRUE(anim->IsInState("Open"));
    EXPECT_NEAR(go->transform().localRotation(), 90, 1e-3f);
    anim->SetBool("Locked", true);
    anim->Advance(0.02f);
    EXPECT_EQ(anim->currentStateName(), "Closed");
    anim->Advance(0.02f);
    EXPECT_EQ(anim->currentStateName(), "Closed");  // "Any" never re-enters the state it is in
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndUnknownNamesDoNothing)
{
    anim->SetTrigger("Open");
    anim->Advance(0.02f);
    // Jumps back without a transition. Were the trigger still set, the next Advance would leave
    // Closed again.
    anim->Play("Closed");
    anim->Advance(0.02f);
    EXPECT_EQ(anim->currentStateName(), "Closed");  // the trigger was used up
    anim->SetTrigger("Open");
    // Resetting before any Advance has seen the trigger withdraws it.
    anim->ResetTrigger("Open");
    anim->Advance(0.02f);
    EXPECT_EQ(anim->currentStateName(), "Closed");
    anim->Play("NoSuchState");
    // An undeclared bool moves no state, but its value is still stored and can be read back below.
    anim->SetBool("NoSuchBool", true);
    anim->Advance(0.02f);
    EXPECT_EQ(anim->currentStateName(), "Closed");
    EXPECT_TRUE(anim->GetBool("NoSuchBool"));
}

// A curve keeps animating whatever object sits at its path: a target moved away
// or destroyed is let go, and the next one put there takes its place.
TEST(AnimatorTargets, FollowTheObjectAtThePath)
{
    TestWorld world;
    GameObject* body = GameObject::Create("Body");
    auto* anim = body->AddComponent<Animator>();
    // 100 degrees over a looping second, so the expected angle is simply 100 × the time into the
    // loop: 25, 50 and 75 after successive quarter seconds.
    anim->states = {{"Wave", 1, true, 1, {{"Arms/Arm", "rotation", {{0, 0, ""}, {1, 100, ""}}}}}};
    GameObject* arms = GameObject::Create("Arms");
    arms->transform().SetParent(&body->transform(), false);
    auto addArm = [&] {
        GameObject* a = GameObject::Create("Arm");
        a->transform().SetParent(&arms->transform(), false);
        return a;
    };
    GameObject* first = addArm();
    anim->Advance(0.25f);
    EXPECT_NEAR(first->transform().localRotation(), 25, 1e-3f);

    first->transform().SetParent(nullptr);  // torn off: no longer at the path
    // Zeroed so that a stray write would show: an animator still holding the old target would turn
    // it to 50.
    first->transform().SetLocalRotation(0);
    GameObject* second = addArm();
    anim->Advance(0.25f);
    EXPECT_NEAR(first->transform().localRotation(), 0, 1e-3f);
    EXPECT_NEAR(second->transform().localRotation(), 50, 1e-3f);

    second->name = "Stump";  // renamed: not the arm any more
    GameObject* third = addArm();
    anim->Advance(0.25f);
    EXPECT_NEAR(second->transform().localRotation(), 50, 1e-3f);
    EXPECT_NEAR(third->transform().localRotation(), 75, 1e-3f);

    // The object is gone at once, so the next Advance must not touch a target remembered from the
    // last one. The state's clock keeps running meanwhile, which is why the fourth arm joins at
    // 1.25 s and not at 1 s.
    DestroyImmediate(third);
    anim->Advance(0.25f);  // nothing at the path: nothing animated, nothing touched
    GameObject* fourth = addArm();
    anim->Advance(0.25f);
    EXPECT_NEAR(fourth->transform().localRotation(), 25, 1e-3f);  // 1.25 s into a 1 s loop
}

// ---- particles ---------------------------------------------------------------

TEST(Particles, RateBurstsCapAndLifetime)
{
    // Emission is driven by Simulate alone, so the counts can be worked out by hand. After 0.1 s:
    // 10 from the burst + 50 × 0.1. After 0.6 s: 25 more from the rate and 5 from the second
    // burst, with nothing yet older than the 0.8 s lifetime.
    TestWorld world;
    GameObject* go = GameObject::Create("Emitter");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1;
    ps->rateOverTime = 50;
    ps->bursts = {{0, 10}, {0.5f, 5}};
    ps->startLifetime = 0.8f;
    ps->maxParticles = 1000;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10 + 5);      // the first burst and 0.1 s of the rate
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 15 + 25 + 5);  // plus the second burst
    ps->Simulate(0.5f);                          // the cycle ends: no more emission
    EXPECT_FALSE(ps->isEmitting());
    // The last particle was emitted by 1 s and lives until 1.8 s at the latest; the clock now
    // stands at 2.1 s.
    ps->Simulate(1.0f);                          // everything outlives nothing
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    // The cap also holds for Emit, which still works after the cycle has ended: 7 of the 20 are
    // made and the rest dropped.
    ps->maxParticles = 7;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 7);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(Particles, SameSeedSameParticles)
{
    TestWorld world;
    // The wide angle and random speed make each particle depend on random draws. No seed is set,
    // so two systems left at their defaults must produce the same sequence.
    auto make = [] {
        auto* ps = GameObject::Create("P")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->shapeAngle = 90;
        ps->startSpeedRandom = 2;
        ps->Emit(5);
        ps->Simulate(0.1f);
        return ps;
    };
    auto* a = make();
    auto* b = make();
    ASSERT_EQ(a->particleCount(), 5);
    // Compared exactly, with no tolerance: the same draws in the same order go through the same
    // arithmetic.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a->particles()[size_t(i)].position, b->particles()[size_t(i)].position);
}

namespace {
// Keeps each reported hit as a name and a point; the same index in both lists is the same hit. It
// sits on the emitter and on the floor, since both are told.
struct HitRecorder final : Component {
    std::vector<std::string> others;
    std::vector<Vector3> points;
    void OnParticleCollision(GameObject& other, const ParticleCollisionEvent& e) override
    {
        others.push_back(other.name);
        points.push_back(e.intersection);
    }
};
}  // namespace

TEST(Particles, CollisionsReportTheColliderAndWhereToBothSides)
{
    TestWorld world;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -1});
    auto* box = floor->AddComponent<BoxCollider2D>();
    box->size = {10, 1};  // top at y = -0.5
    auto* floorHits = floor->AddComponent<HitRecorder>();
    GameObject* go = GameObject::Create("Sparks");
    go->transform().SetPosition({0, 1});
    go->transform().SetRotation(180);  // emit straight down
    auto* ps = go->AddComponent<ParticleSystem>();
    auto* ownHits = go->AddComponent<HitRecorder>();
    ps->playOnAwake = false;
    // No spread, so the particles fall in a straight line onto the floor.
    ps->shapeAngle = 0;
    ps->startSpeed = 10;
    // Far longer than the 0.4 s simulated below, so an empty system can only mean that the
    // collisions ended the particles.
    ps->startLifetime = 5;
    ps->collision = true;
    ps->bounce = 0;
    ps->lifetimeLoss = 1;  // a particle dies on its first hit
    world.Frames(1);       // the physics world picks up the floor
    ps->Emit(3);
    // At speed 10 a step covers 0.2 units, so the 1.5 units down to the floor are crossed during
    // the eighth of the 20 steps. That step would run from y = -0.4 to -0.6, so the reported -0.5
    // has to be the point on the surface and not where a step ended.
    for (int i = 0; i < 20; ++i) ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 0);
    ASSERT_EQ(ownHits->others.size(), 3u);
    EXPECT_EQ(ownHits->others[0], "Floor");
    EXPECT_NEAR(ownHits->points[0].y, -0.5f, 1e-3f);
    ASSERT_EQ(floorHits->others.size(), 3u);
    EXPECT_EQ(floorHits->others[0], "Sparks");

    // Without collisions particles fall through.
    ps->collision = false;
    ps->Emit(1);
    // The same 0.4 s now carries the particle about 4 units, from y = 1 to about -3, well below
    // the floor's underside at -1.5.
    for (int i = 0; i < 20; ++i) ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 1);
    EXPECT_LT(ps->particles()[0].position.y, -2);
}

TEST(TextMeasure, WrapsAtTheWidthHeadless)
{
    TestWorld world;
    Vector2 one = ui_draw::MeasureText("Plinthar", 20);
    // Real glyph widths are needed even without a window. A measure of zero would slip through the
    // upper limits checked further down.
    EXPECT_GT(one.x, 40);
    EXPECT_NEAR(one.y, ui_draw::LineHeight(20), 0.01f);
    Vector2 cyr = ui_draw::MeasureText("Привет, мир", 20);
    EXPECT_GT(cyr.x, 60);  // Cyrillic glyphs come from the same font
    const char* text = "a sandbox where things fall, burn and break apart";
    Vector2 wrapped = ui_draw::MeasureText(text, 20, 150);
    EXPECT_LE(wrapped.x, 150);
    // The width limit alone could be met by cutting text off; the height shows that the words went
    // on to at least three lines. The 0.01 allows for rounding.
    EXPECT_GE(wrapped.y, 3 * ui_draw::LineHeight(20) - 0.01f);
    // A word longer than the width breaks inside the word.
    Vector2 longWord = ui_draw::MeasureText("Supercalifragilistic", 20, 60);
    EXPECT_LE(longWord.x, 60);
    EXPECT_GT(longWord.y, ui_draw::LineHeight(20));
    // A line break in the text starts a new line even when no width is given.
    EXPECT_EQ(ui_draw::MeasureText("two\nlines", 20).y, 2 * ui_draw::LineHeight(20));
}

}  // namespace plinthar::test
