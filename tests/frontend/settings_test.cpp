// Settings: first-start defaults, the volume curve, the start language and
// choices that reach the world.
#include <gtest/gtest.h>

#include "catalogue/spawner.h"
#include "core/world/decal_controller.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/application.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Each test builds its own world, and the choices are read back from the place where they take
// effect: the widgets, the audio mixer, DecalController, rigid bodies or the Spawner. OpenSettings
// loads the main menu and opens the settings with one frame after each step. Stored preferences
// and the system language are read on the way, so a test that wants them seen at start must set
// them before the call. The later steps change a widget and then run its handler, which stores the
// choice and applies it.
Settings* OpenSettings(test::TestWorld& world)
{
    world.world().LoadSceneNow("MainMenu");
    world.Frames(1);
    Menu::Instance->GoToSettings();
    world.Frames(1);
    return FindObjectOfType<Settings>(true);
}

TEST(Settings, FirstStartStoresTheDefaultsAndFollowsTheSystemLanguage)
{
    test::TestWorld world;
    Application::OverrideSystemLanguage("uk");
    Settings* s = OpenSettings(world);
    ASSERT_TRUE(s);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(Settings::kDebrisLimit, -1), 0);
    EXPECT_FALSE(DecalController::robotLimit);
    EXPECT_EQ(PlayerPrefs::GetFloat(Settings::kBloodCount), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat(Settings::kEffects), 1) << "effects are heard before the screen is opened";
    EXPECT_EQ(s->language->value, 1) << "a Ukrainian system starts in Russian";
    EXPECT_FALSE(PlayerPrefs::HasKey(Settings::kLanguage)) << "until the player picks a language";
    Application::OverrideSystemLanguage("de");
    // No language is stored yet, so the answer follows the override alone: "de" gives 0 where "uk"
    // gave 1.
    EXPECT_EQ(Settings::StartLanguage(), 0);
    Application::OverrideSystemLanguage("");
}

TEST(Settings, StoredChoicesApplyAtStartAndWhenChanged)
{
    test::TestWorld world;
    PlayerPrefs::SetFloat(Settings::kMusic, 0.5f);
    PlayerPrefs::SetInt(Settings::kDebrisLimit, 1);
    PlayerPrefs::SetInt(Settings::kLanguage, 1);
    Settings* s = OpenSettings(world);
    float db = 0;
    ASSERT_TRUE(AudioMixer::Main()->GetFloat("MusicVolume", db));
    // The mixer works in decibels: 20 * log10(0.5) is about -6.02.
    EXPECT_NEAR(db, -6.02f, 0.01f);
    EXPECT_FLOAT_EQ(s->musicSlider->value, 0.5f);
    EXPECT_TRUE(DecalController::robotLimit);
    EXPECT_TRUE(s->toggles[5]->isOn);
    EXPECT_EQ(s->language->value, 1);

    s->effectsSlider->value = 0.1f;
    // The test raises the event itself, with the same number as the value, so that the handler
    // runs; 0.1 then becomes 20 * log10(0.1) = -20 dB.
    s->effectsSlider->onValueChanged.Invoke(0.1f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Settings::kEffects), 0.1f);
    ASSERT_TRUE(AudioMixer::Main()->GetFloat("EffectsVolume", db));
    EXPECT_NEAR(db, -20, 0.01f);
    s->toggles[5]->SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt(Settings::kDebrisLimit, -1), 0);
    EXPECT_FALSE(DecalController::robotLimit);
    s->SetResolution(3);  // no screen modes headless: nothing happens
    EXPECT_FALSE(PlayerPrefs::HasKey(Settings::kWidth));
}

TEST(Settings, ContinuousCollisionReachesEveryPlacedItemAndNewOnesStartDiscrete)
{
    test::TestWorld world;
    world.world().LoadSceneNow("Ground");
    auto a = world.Spawn("Crate", {0, 2});
    auto b = world.Spawn("Barrel", {2, 2});
    world.Frames(1);
    // The panel is built right in this scene, because OpenSettings would load the main menu in
    // place of the ground that holds the two items.
    GameObject* host = UiFactory::Canvas("Settings Canvas");
    Settings* s = BuildSettingsPanel(host);
    world.Frames(1);
    s->collisionDetectionType->value = 0;
    s->SetCollisionDetection();
    EXPECT_EQ(PlayerPrefs::GetInt(Settings::kCollision, -1), 0);
    EXPECT_EQ(a.Get<Rigidbody2D>().collisionDetectionMode, CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(b.Get<Rigidbody2D>().collisionDetectionMode, CollisionDetectionMode2D::Continuous);
    auto c = world.Spawn("Crate", {4, 2});
    EXPECT_EQ(c.Get<Rigidbody2D>().collisionDetectionMode, CollisionDetectionMode2D::Discrete);
}

TEST(Settings, TheSpawnModeShowsDragAtFirstAndAChosenModeReachesTheSandboxCatalogue)
{
    test::TestWorld world;
    Settings* s = OpenSettings(world);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->spawnModeType->value, 1) << "the catalogue drags until told otherwise";
    s->spawnModeType->value = 0;  // tap to place
    s->SetInventoryMode();
    for (const char* scene : {"Ground", "Sea", "Space"}) {
        SCOPED_TRACE(scene);
        world.world().LoadSceneNow(scene);
        world.Frames(2);
        ASSERT_TRUE(Spawner::Instance);
        EXPECT_EQ(Spawner::Instance->currentMode, 0);
        EXPECT_EQ(FindObjectOfType<SpawnCell>(), nullptr) << "no cell is left in drag mode";
    }
    // With the 0 from above still stored, the next check would pass even if the level obeyed the
    // preference. Storing 1 makes the two differ.
    PlayerPrefs::SetInt(Settings::kSpawnMode, 1);
    world.world().LoadSceneNow("Level1");
    world.Frames(2);
    ASSERT_TRUE(Spawner::Instance);
    EXPECT_EQ(Spawner::Instance->currentMode, 0) << "a campaign level keeps its own tap mode";
}

}  // namespace
}  // namespace plinthar
