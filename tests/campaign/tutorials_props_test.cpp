// Tutorials (shown once, again after a reset, pausing and restoring the time;
// the paged window) and the level props (television, secret room, the space
// ship's gravity button and guns).
#include <gtest/gtest.h>

#include "campaign/level_props.h"
#include "campaign/tutorials.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/templates.h"
#include "platform/core/transform.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "support/player.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Checks tutorials and level props by building small scenes in a test world, driving them through
// direct calls, button clicks or taps, and reading back the resulting state. The manager tests
// share state outside the objects: the time scale, the language preference and one stored key per
// shown tutorial. The prop tests build their own objects, except the last, which loads the Space
// scene and checks how its parts are wired. Frames must run before the checks, so that components
// have woken and taps or salvos have taken effect.
TutorialManager* MakeManager(int count)
{
    auto* m = GameObject::Create("Tutorials")->AddComponent<TutorialManager>();
    // The order within a pair matters: language 0 shows the first sprite and language 1 the
    // second. With a count of 2 the valid indexes are 0 and 1, which is why 7 counts as missing
    // later.
    for (int i = 0; i < count; ++i) m->tutorials.push_back({"Sprites/campaign/TutorialStart_en", "Sprites/campaign/TutorialStart_ru"});
    return m;
}

TEST(TutorialManager, ATutorialShowsOnceUntilResetAndGivesTheTimeBackAsItWas)
{
    test::TestWorld tw;
    TutorialManager* m = MakeManager(2);
    tw.Frames(1);
    EXPECT_FALSE(m->tutorialWindow->activeSelf());
    PlayerPrefs::SetInt("Language", 1);
    // A scale other than 1 is needed here. If closing simply set the time to 1, a test that
    // started from 1 could not tell that from restoring the earlier value.
    Time::SetTimeScale(0.2f);  // slow motion
    m->OpenTutorial(1);
    EXPECT_TRUE(m->tutorialWindow->activeSelf());
    EXPECT_EQ(m->tutorialImage->sprite, "Sprites/campaign/TutorialStart_ru");
    EXPECT_EQ(Time::timeScale(), 0);
    // The number in the key is the index passed to OpenTutorial. Its presence is what the second
    // opening runs into, and ResetTutorials has to remove it before the tutorial can show again.
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial#1"), 1);
    test::ClickButton("Tutorials/TutorialPanel/Close");
    EXPECT_FALSE(m->tutorialWindow->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);

    m->OpenTutorial(1);
    EXPECT_FALSE(m->tutorialWindow->activeSelf()) << "shown already";
    m->ResetTutorials();
    EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial#1"));
    PlayerPrefs::SetInt("Language", 0);
    m->OpenTutorial(1);
    EXPECT_TRUE(m->tutorialWindow->activeSelf());
    EXPECT_EQ(m->tutorialImage->sprite, "Sprites/campaign/TutorialStart_en");
    // Closing first makes the last window check meaningful: the window is hidden before the
    // missing index is tried, so if it is active afterwards, that call opened it.
    m->CloseTutorial();

    // The error count is a running total, so the test compares it with a value taken just before
    // the call instead of with a fixed number.
    const int errors = Log::errorCount();
    m->OpenTutorial(7);
    EXPECT_EQ(Log::errorCount(), errors + 1) << "Tutorial #7 is missing";
    EXPECT_FALSE(m->tutorialWindow->activeSelf());
    Time::SetTimeScale(1);
}

TEST(TutorialWindow, PagesStepWithTheirButtonsAndClosingRewinds)
{
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Window");
    go->SetActive(false);  // the pages are authored before the window wakes
    auto* w = go->AddComponent<TutorialWindow>();
    w->pageKeys = {"One", "Two", "Three"};
    go->SetActive(true);
    tw.Frames(1);
    ASSERT_EQ(w->pages.size(), 3u);
    EXPECT_FALSE(w->tutorialWindow->activeSelf());
    w->OpenTutorial();
    EXPECT_TRUE(w->tutorialWindow->activeSelf() && w->block->activeSelf());
    // Checks the three buttons together. It reads each button's own active flag, so the answer
    // does not depend on whether the parent window is open.
    auto shows = [&](bool prev, bool next, bool close) {
        EXPECT_EQ(w->prevButton->activeSelf(), prev);
        EXPECT_EQ(w->nextButton->activeSelf(), next);
        EXPECT_EQ(w->closeButton->activeSelf(), close);
    };
    shows(false, true, false);
    // Stepping back on the first page must leave the index at 0 and not wrap to the last page.
    w->PrevMap();
    EXPECT_EQ(w->currentIndex(), 0);
    w->NextMap();
    shows(true, true, false);
    EXPECT_TRUE(w->pages[1]->activeSelf());
    EXPECT_FALSE(w->pages[0]->activeSelf());
    // From page 1 the first call reaches page 2, the last of three. The second call must stay
    // there, so the index is 2 and neither 3 nor 0.
    w->NextMap();
    w->NextMap();
    EXPECT_EQ(w->currentIndex(), 2);
    shows(true, false, true);
    // Close from the last page, so that the return to index 0 is a real change.
    w->CloseTutorial();
    EXPECT_EQ(w->currentIndex(), 0);
    EXPECT_FALSE(w->tutorialWindow->activeSelf() || w->block->activeSelf());
}

// A single page is both first and last, so neither step button has anywhere to go. The window is
// never opened here: the buttons must already be right after waking.
TEST(TutorialWindow, AOnePageWindowShowsOnlyClose)
{
    test::TestWorld tw;
    GameObject* go = GameObject::Create("Window");
    go->SetActive(false);
    auto* w = go->AddComponent<TutorialWindow>();
    w->pageKeys = {"Only"};
    go->SetActive(true);
    tw.Frames(1);
    EXPECT_FALSE(w->prevButton->activeSelf());
    EXPECT_FALSE(w->nextButton->activeSelf());
    EXPECT_TRUE(w->closeButton->activeSelf());
}

// A tappable prop with a box collider at `at`.
GameObject* Prop(const std::string& name, Vector2 at)
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    // The box is one unit wide and high around the object's position, so a prop at x = 3 takes
    // taps from 2.5 to 3.5.
    go->AddComponent<BoxCollider2D>()->size = {1, 1};
    return go;
}

TEST(LevelProps, TheTelevisionAndTheGravityButtonToggleOnATapOnThemselves)
{
    test::TestWorld tw;
    GameObject* tv = Prop("Television", {0, 0});
    GameObject* screen = GameObject::Create("BlackScreen", &tv->transform());
    auto* black = screen->AddComponent<SpriteRenderer>();
    tv->AddComponent<BTV_TV>();
    GameObject* zone = GameObject::Create("Zone");
    GameObject* button = Prop("Gravity Button", {3, 0});
    button->AddComponent<GravityButton_SpaceShip>()->gravityTrigger = zone;
    tw.Frames(1);
    ASSERT_TRUE(black->enabled());
    test::Tap(tw, {0, 0});
    EXPECT_FALSE(black->enabled());
    // At x = 1.5 the tap misses both boxes, which span -0.5 to 0.5 and 2.5 to 3.5. The screen must
    // keep the state the first tap gave it.
    test::Tap(tw, {1.5f, 0});  // beside it
    EXPECT_FALSE(black->enabled());
    test::Tap(tw, {0, 0});
    EXPECT_TRUE(black->enabled());
    test::Tap(tw, {3, 0});
    EXPECT_FALSE(zone->activeSelf());
    test::Tap(tw, {3, 0});
    EXPECT_TRUE(zone->activeSelf());
}

TEST(LevelProps, TheSecretRoomShowsItsContentsAndOpensItsWalls)
{
    test::TestWorld tw;
    GameObject* room = GameObject::Create("Room");
    GameObject* hidden = GameObject::Create("Treasure", &room->transform());
    auto* sr = hidden->AddComponent<SpriteRenderer>();
    // The treasure starts inactive so that OpenRoom has something to change. The wall's collider
    // likewise starts enabled, and the false paired with it below is the state it should end in.
    hidden->SetActive(false);
    GameObject* wall = Prop("Wall", {0, 0});
    auto* r = room->AddComponent<SecretRoom>();
    RoomObject o;
    o.objectRenderer = sr;
    o.newActiveState = true;
    o.isChangingSprite = true;
    o.newSprite = Resources::Load<Sprite>("Sprites/campaign/Gate");
    r->roomObjects.push_back(o);
    r->roomColliders.push_back({wall->GetComponent<Collider2D>(), false});
    tw.Frames(1);
    r->OpenRoom();
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(sr->sprite, o.newSprite);
    EXPECT_FALSE(wall->GetComponent<Collider2D>()->enabled());
}

TEST(LevelProps, TheGunButtonFiresEachGunHalfASecondApartAndShotsPushLooseBodiesButNotTheGuns)
{
    test::TestWorld tw;
    auto makeGun = [](Vector2 at) {
        GameObject* gun = Prop(BulletSpaceShip::kGunName, at);
        gun->GetComponent<Collider2D>()->isTrigger = true;
        GameObject* muzzle = GameObject::Create("Muzzle", &gun->transform());
        // The muzzle sits 0.7 left of the gun's centre. The gun's box reaches only 0.5, so shots
        // start 0.2 outside it.
        muzzle->transform().SetLocalPosition({-0.7f, 0, 0});
        auto* g = gun->AddComponent<GunSpaceShip>();
        g->muzzles.push_back(&muzzle->transform());
        g->bulletPrefab = Templates::Find("ShipBullet");
        return g;
    };
    GunSpaceShip* upper = makeGun({0, 5});
    GunSpaceShip* lower = makeGun({0, 0});
    // Only the lower gun gets a body. Without one it would have no velocity to show whether its
    // own shots had pushed it.
    auto* gunBody = lower->gameObject().AddComponent<Rigidbody2D>();
    gunBody->SetGravityScale(0);
    auto* button = Prop("Gun Button", {10, 10})->AddComponent<GunButtonSpaceShip>();
    // List order is firing order: the upper gun shoots at once, the lower one half a second later.
    button->guns = {upper, lower};
    // A loose crate in the way of the lower gun, away from the ground.
    auto crate = tw.Spawn("Crate", {-4, 0});
    crate.Get<Rigidbody2D>().SetGravityScale(0);
    tw.Frames(1);

    button->Salvo();
    button->Salvo();  // a second quick tap: two salvos interleave
    tw.Frames(1);
    EXPECT_EQ(test::CountNamed("ShipBullet"), 2) << "the first gun of each salvo";
    // Slightly more than half a second, so the delayed second gun of both salvos has fired: 2 + 2
    // = 4 shots.
    tw.Step(0.52f);
    EXPECT_EQ(test::CountNamed("ShipBullet"), 4) << "then the second gun of each";
    for (GameObject* b : test::Named("ShipBullet"))
        EXPECT_LT(b->GetComponent<Rigidbody2D>()->velocity().x, -39) << "shots fly along the muzzle's back";
    // Time for the lower gun's shots to arrive. The crate's centre is 3.3 units from the muzzle,
    // and at 39 units a second 0.3 s covers more than 11.
    tw.Step(0.3f);
    EXPECT_LT(crate.Get<Rigidbody2D>().velocity().x, -2) << "the crate is pushed away";
    EXPECT_NEAR(gunBody->velocity().x, 0, 1e-4) << "the shots leave their own gun alone";
    // Added to the 0.3 s already stepped, this takes even the later pair of shots past ten
    // seconds.
    tw.Step(10);
    EXPECT_EQ(test::CountNamed("ShipBullet"), 0) << "shots go after ten seconds";
}

TEST(LevelProps, TheSpaceShipCarriesItsButtonsAndGuns)
{
    test::TestWorld tw;
    tw.world().LoadSceneNow("Space");
    tw.Frames(2);
    GameObject* zone = nullptr;
    // The true argument includes inactive objects. The zone starts switched off, so a search of
    // active objects alone would miss it.
    for (Transform* t : FindObjectsOfType<Transform>(true))
        if (t->gameObject().name == "Ship Gravity Zone") zone = &t->gameObject();
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->activeSelf());
    auto* gravity = FindObjectOfType<GravityButton_SpaceShip>();
    auto* guns = FindObjectOfType<GunButtonSpaceShip>();
    ASSERT_TRUE(gravity && guns);
    EXPECT_EQ(gravity->gravityTrigger.Get(), zone);
    ASSERT_EQ(guns->guns.size(), 2u);
    EXPECT_TRUE(guns->guns[0] && guns->guns[1]);
    guns->Salvo();
    tw.Frames(1);
    // One frame after a single salvo only the first gun has fired. The second is still waiting out
    // its half second.
    EXPECT_EQ(test::CountNamed("ShipBullet"), 1);
}

}  // namespace
}  // namespace plinthar
