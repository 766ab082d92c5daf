// Golden screenshots of the renderer: small frames compared with a tolerance.
#include "platform/render/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/light2d.h"
#include "platform/render/render_system.h"
#include "render_fixture.h"

namespace plinthar::test {

TEST_F(RenderTest, SortingOrderAndTint)
{
    MakeCamera();
    // Created front to back on purpose: sortingOrder, not creation, decides.
    MakeSprite("Sprites/Test/Square", {0.6f, 0.4f}, Color(0.2f, 0.4f, 1.f), 2);
    MakeSprite("Sprites/Test/Square", {0.f, 0.f}, Color(1.f, 0.3f, 0.2f), 1);
    // Tint above 1 clamps: a full white square, not an overflow.
    MakeSprite("Sprites/Test/Disc", {-2.f, 1.f}, Color(3.f, 3.f, 3.f), 0);
    GameObject* crate = MakeSprite("Sprites/Test/Crate", {2.5f, -1.5f});
    crate->transform().SetLocalScale({-1.5f, 1.5f, 1});  // mirrored and bigger
    crate->transform().SetRotation(15);
    world_->Frames(1);
    auto frame = Capture();
    // The expected bytes are the tint times 255: 0.2 gives 51, 0.4 gives 102 and 1 gives 255. The
    // red square's 0.3 gives 76.5, which rounds to 77. The exact comparison relies on
    // post-processing being off.
    EXPECT_EQ(PixelAtWorld(*frame, {0.8f, 0.6f}), Color::Bytes(51, 102, 255));  // blue over red where they overlap
    EXPECT_EQ(PixelAtWorld(*frame, {-0.3f, -0.3f}), Color::Bytes(255, 77, 51));
    EXPECT_EQ(PixelAtWorld(*frame, {-2.f, 1.f}), Color::white());
    ExpectGolden("render_sorting_tint");
}

}  // namespace plinthar::test

namespace plinthar::test {

namespace {
// Compares red, green and blue but not alpha. The default tolerance of 0.06 is about 15 steps of
// 255.
bool Near(Color a, Color b, float tol = 0.06f)
{
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}
// Repeats the default background of MakeCamera. The two must stay equal, because the tests below
// recognise an empty spot by this colour.
const Color kBackground = Color::Bytes(40, 44, 52);
}  // namespace

TEST_F(RenderTest, MaskedSpritesInsideAndOutside)
{
    MakeCamera();
    for (float x : {-2.f, 2.f}) {
        GameObject* mask = GameObject::Create("Mask");
        mask->transform().SetPosition({x, 0});
        mask->transform().SetLocalScale({2, 2, 1});
        mask->AddComponent<SpriteMask>()->sprite = Resources::Load<Sprite>("Sprites/Test/Disc");
    }
    // The two striped sprites sit on identical masks and differ only in their interaction, so the
    // same spot relative to the mask must give opposite results left and right.
    GameObject* inside = MakeSprite("Sprites/Test/Stripes", {-2, 0});
    inside->GetComponent<SpriteRenderer>()->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    GameObject* outside = MakeSprite("Sprites/Test/Stripes", {2, 0});
    outside->GetComponent<SpriteRenderer>()->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // An unmasked sprite ignores the masks entirely.
    MakeSprite("Sprites/Test/Square", {0, 2.4f}, Color::Bytes(80, 200, 120));
    world_->Frames(1);
    auto frame = Capture();
    // The corner points are 0.85 from the mask's centre on both axes, about 1.2 units along the
    // diagonal. That is beyond the disc but still on the striped sprite, so the mask alone decides
    // what shows there.
    const struct { const char* name; Vector2 at; bool visible; } kCases[] = {
        {"inside sprite, inside its mask", {-2.2f, 0}, true},
        {"inside sprite, corner outside the mask", {-2.85f, 0.85f}, false},
        {"outside sprite, inside the mask", {2.2f, 0}, false},
        {"outside sprite, corner outside the mask", {2.85f, 0.85f}, true},
        {"unmasked sprite over a mask-free area", {0, 2.4f}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A point counts as visible when its colour is not near the background, so the check does
        // not depend on which stripe it hits.
        EXPECT_EQ(!Near(PixelAtWorld(*frame, c.at), kBackground), c.visible);
    }
    ExpectGolden("render_mask");
}

TEST_F(RenderTest, MaskWithARangeClipsOnlyTheStainsOfItsPart)
{
    MakeCamera();
    // Two body parts side by side, each with a mask for the sorting orders just above it.
    auto part = [&](float x, int order) {
        GameObject* go = MakeSprite("Sprites/Test/Square", {x, 0}, Color::Bytes(200, 160, 130), order);
        go->transform().SetLocalScale({2, 2, 1});
        auto* m = go->AddComponent<SpriteMask>();
        m->sprite = go->GetComponent<SpriteRenderer>()->sprite;
        m->isCustomRangeActive = true;
        // The range runs from the part's own order to one above it: 5 to 6 on the left and 7 to 8
        // on the right. The stain has order 6, so the front end must be inclusive for the left
        // mask to apply to it. The part itself sets no mask interaction and is drawn whole.
        m->backSortingOrder = order;
        m->frontSortingOrder = order + 1;
    };
    part(-1, 5);
    part(1, 7);
    // A stain of the left part, wide enough to reach over the right one.
    GameObject* stain = MakeSprite("Sprites/Test/Square", {0, 0}, Color::red(), 6);
    stain->transform().SetLocalScale({3.6f, 1, 1});
    stain->GetComponent<SpriteRenderer>()->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    world_->Frames(1);
    auto frame = Capture();
    EXPECT_EQ(PixelAtWorld(*frame, {-1, 0}), Color::red());                     // on its own part
    // Order 7 draws over the stain's 6, so this pixel would look the same even if the right mask
    // let the stain through. The second capture settles that.
    EXPECT_EQ(PixelAtWorld(*frame, {1, 0}), Color::Bytes(200, 160, 130));       // the right part covers it anyway
    EXPECT_EQ(PixelAtWorld(*frame, {-1, 1.5f}), kBackground);                   // outside every part
    // Move the right part behind the stain: still no stain there, its mask is out of range.
    for (auto* sr : FindObjectsOfType<SpriteRenderer>())
        if (sr->sortingOrder == 7) sr->sortingOrder = 0;
    // The right part now lies below the stain, so only masking can keep the stain away from it.
    // Only the renderer's order changed; the mask keeps its range of 7 to 8. No world frame runs
    // in between, so the capture itself must pick up the new order.
    frame = Capture();
    EXPECT_EQ(PixelAtWorld(*frame, {1, 0}), Color::Bytes(200, 160, 130));
}

TEST_F(RenderTest, LineBlendsFromStartToEndColour)
{
    MakeCamera();
    GameObject* go = GameObject::Create("Line");
    auto* lr = go->AddComponent<LineRenderer>();
    // Both segments are equally long, about 4.3 units, so the peak is exactly halfway along the
    // line. The colour there should be an even mix of red and blue, which is what the middle
    // sample checks.
    lr->positions = {{-3.5f, -1, 0}, {0, 1.5f, 0}, {3.5f, -1, 0}};
    lr->startColor = Color::red();
    lr->endColor = Color::blue();
    lr->startWidth = 0.6f;
    lr->endWidth = 0.2f;
    // Local space: the object's offset moves the second line.
    GameObject* local = GameObject::Create("Local Line");
    local->transform().SetPosition({0, -2});
    auto* lr2 = local->AddComponent<LineRenderer>();
    lr2->useWorldSpace = false;
    // These points are relative to the object at y = -2, so the line passes through (0, -2) in the
    // world, where the green sample is taken.
    lr2->positions = {{-3, 0, 0}, {3, 0, 0}};
    lr2->startColor = lr2->endColor = Color::green();
    world_->Frames(1);
    auto frame = Capture();
    // The samples follow the slope of the line: at x = -3.3 it has risen about 0.14 from -1, to
    // roughly -0.86. They sit slightly in from the ends, where the colour is still almost pure.
    Color start = PixelAtWorld(*frame, {-3.3f, -0.85f});
    Color end = PixelAtWorld(*frame, {3.4f, -0.93f});
    Color middle = PixelAtWorld(*frame, {0, 1.45f});
    EXPECT_GT(start.r, 0.8f);
    EXPECT_LT(start.b, 0.2f);
    EXPECT_GT(end.b, 0.8f);
    EXPECT_LT(end.r, 0.2f);
    EXPECT_NEAR(middle.r, middle.b, 0.15f);
    EXPECT_TRUE(Near(PixelAtWorld(*frame, {0, -2}), Color::green()));
    ExpectGolden("render_line");
}

TEST_F(RenderTest, ParticleBurstAfterFixedSteps)
{
    MakeCamera();
    GameObject* go = GameObject::Create("Burst");
    go->transform().SetPosition({0, -1});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    // With no continuous emission, the burst at time 0 is the only source of particles.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 40}};
    ps->startSpeed = 3;
    ps->startSpeedRandom = 1;
    ps->shapeAngle = 60;
    ps->startSize = 0.25f;
    ps->startLifetime = 2;
    ps->gravityModifier = 0.5f;
    ps->startColor = Color::Bytes(255, 200, 80);
    ps->colorOverLifetime = true;
    ps->colorOverLifetimeEnd = Color(1, 0.2f, 0.2f, 1);
    world_->Frames(20);  // 0.4 s
    // The lifetime of 2 s is far longer than the 0.4 s simulated, so none of the 40 has expired.
    // They are a fifth of the way through their life, so the colour change has started but not
    // finished.
    EXPECT_EQ(ps->particleCount(), 40);
    ExpectGolden("render_particles");
}

TEST_F(RenderTest, AnimatorSwitchingState)
{
    MakeCamera();
    GameObject* door = GameObject::Create("Door");
    auto* anim = door->AddComponent<Animator>();
    GameObject* leaf = MakeSprite("Sprites/Test/Crate", {0, 0});
    // MakeSprite names an object after its sprite path, but the curves below find their targets by
    // name under the door. Without the new names and the parenting, they would have nothing to
    // move.
    leaf->name = "Leaf";
    leaf->transform().SetParent(&door->transform());
    // Set after the parent so that the position counts from the door, whatever the change of
    // parent did to it.
    leaf->transform().SetLocalPosition({0, 0, 0});
    GameObject* lamp = MakeSprite("Sprites/Test/Disc", {0, 0}, Color::red(), 1);
    lamp->name = "Lamp";
    lamp->transform().SetParent(&door->transform());
    lamp->transform().SetLocalPosition({2, 1.5f, 0});
    // Single keys hold a pose: the leaf unturned and the lamp on.
    AnimatorState closed{"Closed", 1, false, 1, {{"Leaf", "rotation", {{0, 0, ""}}}, {"Lamp", "active", {{0, 1, ""}}}}};
    // Over half a second the leaf turns to 45 degrees and slides to x = -1.5, while the lamp's
    // active value drops from 1 to 0 at 0.2 s.
    AnimatorState open{"Open", 0.5f, false, 1,
                       {{"Leaf", "rotation", {{0, 0, ""}, {0.5f, 45, ""}}},
                        {"Leaf", "position.x", {{0, 0, ""}, {0.5f, -1.5f, ""}}},
                        {"Lamp", "active", {{0, 1, ""}, {0.2f, 0, ""}}}}};
    anim->states = {closed, open};
    anim->parameters = {{"Open", true, false}};
    anim->transitions = {{"Closed", "Open", "Open", true, false, 1}};
    // Several frames pass without the trigger to show that the door does not open by itself.
    world_->Frames(3);
    EXPECT_EQ(anim->currentStateName(), "Closed");
    anim->SetTrigger("Open");
    // Thirty frames are 0.6 s, past the last key at 0.5 s, so the final values must be held for
    // the exact check of 45 degrees.
    world_->Frames(30);
    EXPECT_EQ(anim->currentStateName(), "Open");
    EXPECT_FLOAT_EQ(leaf->transform().localRotation(), 45);
    EXPECT_FALSE(lamp->activeSelf());
    ExpectGolden("render_animator");
}

TEST_F(RenderTest, DissolveLightAndPostProcessing)
{
    MakeCamera(Color::Bytes(30, 30, 30));
    GameObject* a = MakeSprite("Sprites/Test/Square", {-2, 0}, Color::white());
    a->transform().SetLocalScale({2.5f, 2.5f, 1});
    a->GetComponent<SpriteRenderer>()->material = Resources::Load<Material>("Materials/Dissolve");
    // The material has to be assigned before the instance is taken from it. The fade is then set
    // on this renderer's own copy, so the two squares can have different values.
    a->GetComponent<SpriteRenderer>()->GetMaterialInstance().SetFloat("_Fade", 0.5f);
    GameObject* gone = MakeSprite("Sprites/Test/Square", {2, 1.5f}, Color::white());
    gone->GetComponent<SpriteRenderer>()->material = Resources::Load<Material>("Materials/Dissolve");
    gone->GetComponent<SpriteRenderer>()->GetMaterialInstance().SetFloat("_Fade", 0);
    // The shared material is untouched by the instance.
    EXPECT_FLOAT_EQ(Resources::Load<Material>("Materials/Dissolve")->GetFloat("_Fade"), 1);
    GameObject* light = GameObject::Create("Light");
    light->transform().SetPosition({2, -1});
    auto* l = light->AddComponent<Light2D>();
    l->color = Color::Bytes(255, 180, 90);
    // The dissolved square is centred 2.5 units above the light, outside this radius, so the
    // background colour expected there is not brightened.
    l->pointLightOuterRadius = 1.5f;
    world_->Frames(1);
    auto frame = Capture();
    EXPECT_TRUE(Near(PixelAtWorld(*frame, {2, 1.5f}), Color::Bytes(30, 30, 30)));  // fully dissolved
    Color lit = PixelAtWorld(*frame, {2, -1});
    // The background's red is only 30 of 255, about 0.12, so a value above 0.8 must come from the
    // light.
    EXPECT_GT(lit.r, 0.8f);                                                         // additive light
    // Dissolve at one half: some of the square is gone, some is left.
    int white = 0, total = 0;
    // Samples a grid of roughly 23 by 23 points inside the enlarged square. The total is raised in
    // the inner loop's step, so it counts each point whether white or not. Green above 0.9 marks
    // what is left, as the background's green is about 0.12.
    for (float y = -1.1f; y <= 1.1f; y += 0.1f)
        for (float x = -3.1f; x <= -0.9f; x += 0.1f, ++total)
            if (PixelAtWorld(*frame, {x, y}).g > 0.9f) ++white;
    // The limits of one fifth and four fifths are wide because only a partial dissolve is claimed
    // here; the golden image covers the pattern.
    EXPECT_GT(white, total / 5);
    EXPECT_LT(white, total * 4 / 5);
    // Switched on only after the first capture, so that frame can serve as the unprocessed
    // reference for the corner comparison.
    RenderSystem::SetPostProcessing(true);
    ExpectGolden("render_dissolve_light_post");
    auto post = Capture();
    EXPECT_LT(post->GetPixel(0, 0).r, frame->GetPixel(0, 0).r + 0.01f);  // the vignette darkens corners
    // The switch is static and not tied to this world, so it is turned off again here, as SetUp
    // does before each test of the fixture.
    RenderSystem::SetPostProcessing(false);
}

}  // namespace plinthar::test
