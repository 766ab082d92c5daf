// Sounds on the manager, on objects and at points; the mark limit; debris pieces.
#include <gtest/gtest.h>

#include "core/world/audio_manager.h"
#include "core/world/debris.h"
#include "core/world/decal_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/player_prefs.h"
#include "support/player.h"
#include "support/sandbox.h"

namespace plinthar {
namespace {

// Checks the sound helpers, the limit on marks and the set-up of debris pieces, each in a test
// world of its own. The audio and mark calls are static and find their manager through the scene,
// so a test adds the component to an object first, or leaves it out to see that nothing happens.
// Clip fills in a length and format but no samples, as the length is what decides when a sound
// ends.
std::shared_ptr<AudioClip> Clip(float seconds)
{
    auto c = std::make_shared<AudioClip>();
    c->length = seconds;
    c->frequency = 44100;
    c->channels = 1;
    return c;
}

GameObject* Find(const std::string& name) { return test::FindNamed(name); }

TEST(AudioManager, PointSoundsFollowTheEffectsVolumeAndTidyUpAfterThemselves)
{
    test::TestWorld tw;
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<AudioManager>();
    auto clip = Clip(0.5f);

    // "EffectsVolume" never stored: silent at a point, audible on the manager.
    GameObject* spawned = AudioManager::SpawnSource({3, 1, 0}, clip);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->name, "Spawned source");
    auto* source = spawned->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(source->volume, 0);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1);
    AudioManager::PlayOnManager(clip);
    // The test added no AudioSource to this object, so the manager has to provide its own.
    EXPECT_TRUE(managers->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(managers->GetComponent<AudioSource>()->volume, 1);

    // The stored volume is read when a source is made, so the new one starts at 0.7.
    PlayerPrefs::SetFloat("EffectsVolume", 0.7f);
    GameObject* loud = AudioManager::SpawnSource({0, 0, 0}, clip);
    EXPECT_FLOAT_EQ(loud->GetComponent<AudioSource>()->volume, 0.7f);

    // The clip lasts 0.5 s: after 0.2 s the sources are still there, after 0.7 s in all they are
    // gone.
    tw.Step(0.2f);
    EXPECT_TRUE(Find("Spawned source"));
    tw.Step(0.5f);
    EXPECT_FALSE(Find("Spawned source"));  // both removed once their sound ended
}

TEST(AudioManager, PlayOnObjectUsesThatObjectsSource)
{
    test::TestWorld tw;
    GameObject* thing = GameObject::Create("Thing");
    auto* source = thing->AddComponent<AudioSource>();
    AudioManager::PlayOnObject(thing, Clip(1));
    EXPECT_TRUE(source->isPlaying());
    // Nothing is checked after these two calls; they just have to return without a source or a
    // manager to play on.
    AudioManager::PlayOnObject(GameObject::Create("Silent"), Clip(1));  // no source: nothing
    AudioManager::PlayOnManager(Clip(1));                               // no manager: nothing
}

TEST(DecalController, TheMarkThatReachesTheLimitRemovesTheOlderHalfThatFrame)
{
    test::TestWorld tw;
    auto* dc = GameObject::Create("Managers")->AddComponent<DecalController>();
    dc->decalLimit = 100;
    std::vector<Ref<GameObject>> marks;
    // 99 marks stay one short of the limit, so a frame must leave them all.
    for (int i = 0; i < 99; ++i) {
        marks.emplace_back(GameObject::Create("Blood"));
        DecalController::Add(marks.back().Get());
    }
    tw.Frames(1);
    EXPECT_EQ(DecalController::decals.size(), 99u);

    marks.emplace_back(GameObject::Create("Blood"));
    DecalController::Add(marks.back().Get());
    tw.Frames(1);
    ASSERT_EQ(DecalController::decals.size(), 50u);
    // A Ref turns false once its object is destroyed, so this shows that marks 0 to 49 are really
    // gone and not merely off the list.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(bool(marks[size_t(i)]), i >= 50) << i;
    EXPECT_EQ(DecalController::decals.front().Get(), marks[50].Get());

    // Marks destroyed by other means leave the list and do not count.
    for (int i = 50; i < 60; ++i) Destroy(marks[size_t(i)].Get());
    tw.Frames(1);
    // 50 less the 10 destroyed gives 40, so dead entries are dropped even when the list is far
    // from its limit.
    EXPECT_EQ(DecalController::decals.size(), 40u);
}

TEST(Debris, PiecesFlyOnTheDebrisLayerWithTheirOwnMasses)
{
    test::TestWorld tw;
    // The template gives the pieces no layer and no tag, so the 10 and "Debris" found below must
    // come from the Debris component. The masses differ so that a shared value would show.
    test::EnsureTemplate("TestPlankPieces", R"({"name": "TestPlankPieces", "components": [{"type": "Debris"}],
        "children": [
          {"name": "Piece", "position": [-0.5, 0], "components": [{"type": "Rigidbody2D", "mass": 2}, {"type": "BoxCollider2D"}]},
          {"name": "Piece", "position": [0.5, 0], "components": [{"type": "Rigidbody2D", "mass": 3}, {"type": "BoxCollider2D"}]}]})");
    auto pieces = tw.Spawn("TestPlankPieces", {0, 5});
    tw.Frames(1);
    pieces.Get<Debris>().SetVelocity({4, 2});
    auto bodies = pieces->GetComponentsInChildren<Rigidbody2D>();
    ASSERT_EQ(bodies.size(), 2u);
    const float masses[] = {2, 3};
    for (size_t i = 0; i < 2; ++i) {
        // The speed is the same for both pieces whatever they weigh, and no frame has run since it
        // was set, so it can be compared exactly.
        EXPECT_EQ(bodies[i]->velocity(), Vector2(4, 2));
        EXPECT_FLOAT_EQ(bodies[i]->mass, masses[i]);
        EXPECT_EQ(bodies[i]->gameObject().layer, 10);
        EXPECT_EQ(bodies[i]->gameObject().tag, "Debris");
    }
}

}  // namespace
}  // namespace plinthar
