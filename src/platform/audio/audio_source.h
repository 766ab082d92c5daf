#pragma once
// AudioSource: plays clips from a world object. A positional source (spatial
// blend 1) is attenuated with its distance from the AudioListener (on the
// camera) and panned by its side; blend 0 plays as recorded. Its loudness is
// volume × its mixer group's gain × the positional factor.
//
// isPlaying is true while the clip started by Play or any PlayOneShot sounds;
// a paused source is not playing. Disabling or destroying the source stops it.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace plinthar {

template <class T> class TypeBuilder;

class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;      // Play when enabled (with a clip)
    bool mute = false;
    float volume = 1;             // 0..1
    float pitch = 1;              // playback speed (0.1..4), applied when a clip starts
    float spatialBlend = 0;       // 0 = as recorded, 1 = fully positional
    float dopplerLevel = 1;       // kept for data; the game's sounds have no Doppler shift
    float minDistance = 1;        // metres within which a positional sound is at full volume
    float maxDistance = 500;      // metres beyond which it gets no quieter
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // none = Master

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    bool isPlaying() const;

    /// The loudness and pan (-1 left .. 1 right) the mixer applied last frame; for a
    /// source that plays nothing, what it would apply now (silent sources, a crowd's
    /// worth of them, are not worked out every frame).
    float appliedGain() const;
    float appliedPan() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

    static void Describe(TypeBuilder<AudioSource>& t);

    // ---- used by the audio system
    struct Voice {
        uint64_t id = 0;
        float volumeScale = 1;
    };
    /// Recomputes loudness and pan and drops voices that ended.
    void Refresh();
    /// Refresh on every source that started a voice and may still sound (a crowd's
    /// silent sources are never visited).
    static void RefreshSounding();
    static const std::vector<AudioSource*>& All();

private:
    void StopVoices();
    void MarkSounding();
    void Compute(float& gain, float& pan) const;
    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    bool sounding_ = false;       // in the list RefreshSounding walks (a voice started since it last fell silent)
    float appliedGain_ = 0, appliedPan_ = 0;
};

/// Marks where the player hears from (put it on the camera). The first enabled
/// listener is used.
class AudioListener final : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>& t);
    /// The listener in use, or nullptr.
    static AudioListener* Current();
    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;
};

}  // namespace plinthar
