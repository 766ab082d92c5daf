/*
 * Checks how sounds are loaded, timed, mixed and placed around the listener. A clip comes from a
 * resource path or from raw bytes, a source plays it, and a frame of the world turns volume, mixer
 * groups and position into the applied gain and pan. Those two values are therefore read after a
 * call to Frames. Tests that load clips or make sources build their TestWorld first. The last test
 * switches audio output on and waits in real time instead of stepping frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// The 0.04 s length of this clip is what the frame counts in the tests below rest on. EXPECT is
// used because the function returns a value, so a failed load hands the caller a null pointer.
std::shared_ptr<AudioClip> Click()
{
    auto clip = Resources::Load<AudioClip>("Sounds/MouseClick");
    EXPECT_TRUE(clip);
    return clip;
}

// The object is active, so the source wakes inside AddComponent, before the caller can give it a
// clip. Tests that need the clip at that moment build the object inactive instead.
AudioSource& MakeSource(const char* name, Vector2 at = {})
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(Vector3(at.x, at.y, 0));
    auto* s = go->AddComponent<AudioSource>();
    return *s;
}

TEST(AudioClip, LoadsByResourcePathWithItsLength)
{
    test::TestWorld world;
    auto clip = Click();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->path, "Sounds/MouseClick");
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->channels, 1);
    // At 22050 samples a second, 0.04 s is 882 samples.
    EXPECT_NEAR(clip->length, 0.04f, 1e-4f);
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/NoSuchSound"));
}

// Builds the smallest stream that carries a description: channels and rate from the first page,
// the length from the position in the last page divided by the rate.
TEST(AudioClip, OggDescriptionIsReadFromItsPages)
{
    // First page: a Vorbis identification header (2 channels, 44100 Hz);
    // last page: granule position 88200 samples = 2 s.
    std::vector<uint8_t> ogg(27, 0);
    std::memcpy(ogg.data(), "OggS", 4);
    // Byte 26 of an Ogg page header is the number of segments. One segment means one length byte
    // follows the 27 header bytes, then the data.
    ogg[26] = 1;
    ogg.push_back(30);  // one segment of 30 bytes
    const uint8_t ident[] = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xAC, 0, 0};
    ogg.insert(ogg.end(), ident, ident + sizeof ident);
    // The identification data above is 16 bytes long; 14 zeros bring it to the 30 the segment
    // table announced. Otherwise the next page would not start where a reader expects it.
    ogg.resize(ogg.size() + 14, 0);
    std::vector<uint8_t> last(27, 0);
    std::memcpy(last.data(), "OggS", 4);
    uint64_t granule = 88200;
    // The granule position is the eight bytes from offset 6 of the page header. 88200 samples at
    // 44100 a second give the 2 s expected below.
    std::memcpy(&last[6], &granule, 8);
    ogg.insert(ogg.end(), last.begin(), last.end());
    std::string error;
    auto clip = AudioClip::FromBytes(ogg, "hand.ogg", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->format, "ogg");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_FLOAT_EQ(clip->length, 2.f);
    // The right first four bytes are not enough: a page cut short and a RIFF header without valid
    // content both give null.
    EXPECT_FALSE(AudioClip::FromBytes({'O', 'g', 'g', 'S', 0}, "cut.ogg", error));
    EXPECT_FALSE(AudioClip::FromBytes({'R', 'I', 'F', 'F', 1, 2, 3, 4, 5, 6, 7, 8}, "bad.wav", error));
}

// A frame is 0.02 s, so the 0.04 s clip is over after the three frames run here. The same source
// is then reused for one-shots, pausing, pitch and looping.
TEST(AudioSource, PlaysForTheClipsLengthAndOneShotsCount)
{
    test::TestWorld world;
    AudioSource& s = MakeSource("Speaker");
    s.clip = Click();
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    world.Frames(1);
    EXPECT_TRUE(s.isPlaying());
    world.Frames(2);  // 0.06 s > 0.04 s
    EXPECT_FALSE(s.isPlaying());

    s.PlayOneShot(Click());
    EXPECT_TRUE(s.isPlaying());
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // These 0.1 s would outlast the clip if the clock ran on during the pause.
    world.Frames(5);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());  // paused time does not count
    s.Stop();
    EXPECT_FALSE(s.isPlaying());

    s.pitch = 0.5f;  // half speed: twice as long
    s.Play();
    // At half pitch the clip takes 0.08 s: it still sounds after three frames (0.06 s) and is done
    // after five (0.10 s).
    world.Frames(3);
    EXPECT_TRUE(s.isPlaying());
    world.Frames(2);
    EXPECT_FALSE(s.isPlaying());

    s.loop = true;
    s.Play();
    // Ten frames are 0.2 s, five times the clip's length, so only looping keeps it going.
    // Disabling the component then ends even a looping sound.
    world.Frames(10);
    EXPECT_TRUE(s.isPlaying());
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, PlayOnAwakeFromATemplateField)
{
    test::TestWorld world;
    GameObject* go = GameObject::Create("Music");
    // Keeps the source from waking while its fields are set. Activation then finds the clip in
    // place, as it does for an object built from a template.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = Click();
    s->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSource, ATemplateNamesItsClipAndGroupByPath)
{
    test::TestWorld world;
    GameObject* t = Templates::LoadFromText(R"({"name": "Music Box", "components": [
        {"type": "AudioSource", "clip": "Sounds/Beep", "loop": true, "spatialBlend": 1,
         "outputAudioMixerGroup": "Mixers/Main/Music"}]})", "music_box.json");
    ASSERT_NE(t, nullptr);
    // LoadFromText only builds the template; Add is what lets Spawn find it by name.
    Templates::Add(t);
    GameObject* radio = Templates::Spawn("Music Box", {0, 0});
    ASSERT_NE(radio, nullptr);
    auto* s = radio->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_NEAR(s->clip->length, 0.25f, 1e-3f);
    ASSERT_TRUE(s->outputAudioMixerGroup);
    EXPECT_EQ(s->outputAudioMixerGroup->name, "Music");
    EXPECT_TRUE(s->isPlaying());  // played on awake with the template's clip
}

// The group's parameter and the source's own volume multiply. Half volume is 20 * log10(0.5) =
// -6.02 dB, and with the source at 0.5 the gain becomes 0.5 * 0.5 = 0.25.
TEST(AudioMixer, ParametersInDecibelsScaleTheirGroups)
{
    test::TestWorld world;
    auto mixer = Resources::Load<AudioMixer>("Mixers/Main");
    ASSERT_TRUE(mixer);
    auto effects = Resources::Load<AudioMixerGroup>("Mixers/Main/Effects");
    ASSERT_TRUE(effects);
    EXPECT_EQ(effects->parameter, "EffectsVolume");

    AudioSource& s = MakeSource("Bang");
    s.outputAudioMixerGroup = effects;
    s.volume = 0.5f;
    ASSERT_TRUE(mixer->SetFloat("EffectsVolume", AudioMixer::LinearToDecibels(0.5f)));
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("EffectsVolume", db));
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
    world.Frames(1);
    EXPECT_NEAR(s.appliedGain(), 0.25f, 1e-4f);
    // The master level acts on the Effects group too. At -80 dB the gain must be exactly 0, not
    // the tiny factor of 0.0001 that the formula gives.
    mixer->SetFloat("MasterVolume", -80);
    world.Frames(1);
    EXPECT_EQ(s.appliedGain(), 0.f);
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0));
    // Zero has no logarithm, so the conversion ends at -80 dB, the same level that counts as
    // silence above.
    EXPECT_EQ(AudioMixer::LinearToDecibels(0), -80.f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0.1f), -20.f);
}

TEST(AudioSource, PositionalSoundsFadeWithDistanceAndPanBySide)
{
    test::TestWorld world;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<AudioListener>();
    // The listener is 10 units in front of the plane, so a source at x = 10 is sqrt(200) = 14.14
    // away: gain 1 / 14.14 = 0.071, pan 10 / 14.14 = 0.707. The blend mixes this with the flat
    // sound, so at one half the gain is 0.5 + 0.035 and the pan is halved.
    const struct { const char* name; float x; float blend; float gain; float pan; } kCases[] = {
        {"flat", 10, 0, 1, 0},
        {"right", 10, 1, 1 / std::sqrt(200.f), std::sqrt(0.5f)},
        {"left, half blend", -10, 0.5f, 0.5f + 0.5f / std::sqrt(200.f), -0.5f * std::sqrt(0.5f)},
        {"in front", 0, 1, 0.1f, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        AudioSource& s = MakeSource(c.name, {c.x, 0});
        s.spatialBlend = c.blend;
        // None of these sources is playing; the first frame works out their gain and pan all the
        // same.
        world.Frames(1);
        EXPECT_NEAR(s.appliedGain(), c.gain, 1e-4f);
        EXPECT_NEAR(s.appliedPan(), c.pan, 1e-4f);
    }
}

TEST(AudioSource, ASoundingSourceFollowsTheListenerEveryFrameAndAgainWhenReplayed)
{
    test::TestWorld world;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<AudioListener>();
    AudioSource& s = MakeSource("Siren", {10, 0});
    s.clip = Click();
    s.spatialBlend = 1;
    s.loop = true;
    s.Play();
    world.Frames(1);
    EXPECT_GT(s.appliedPan(), 0.5f);
    s.transform().SetPosition(Vector3(-10, 0, 0));
    world.Frames(1);
    EXPECT_LT(s.appliedPan(), -0.5f);  // refreshed while it plays

    s.Stop();
    // This frame runs while the source is silent, so if it drops out of the refreshing, the next
    // Play has to bring it back in.
    world.Frames(1);
    s.Play();
    s.transform().SetPosition(Vector3(10, 0, 0));
    world.Frames(1);
    EXPECT_GT(s.appliedPan(), 0.5f);  // playing again, it is refreshed again

    AudioSource& shot = MakeSource("Shot", {10, 0});
    shot.PlayOneShot(Click());
    // The destruction waits for the end of the frame, so the source goes away with its one-shot
    // under way, and the later frames must cope without it.
    Destroy(&shot.gameObject());
    world.Frames(3);  // a source destroyed while it sounds is forgotten
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioSdlMixer, PlaysOnTheDummyDevice)
{
    PlatformOptions options;
    options.audio = true;  // CTest sets SDL_AUDIODRIVER=dummy
    test::TestWorld world(options);
    AudioSystem* audio = world.world().GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // A machine without a sound device skips the test instead of failing it.
    if (!audio->audible()) GTEST_SKIP() << "no sound device here";
    AudioSource& s = MakeSource("Speaker");
    s.clip = Click();
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    // Here the device's clock ends the clip, not the world's frames, so the loop polls in real
    // time and gives up after about one second.
    for (int i = 0; i < 100 && s.isPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(s.isPlaying());  // a 0.04 s clip ends by itself
    s.pitch = 1.5f;               // a resampled copy
    s.Play();
    EXPECT_TRUE(s.isPlaying());
}

}  // namespace
}  // namespace plinthar
