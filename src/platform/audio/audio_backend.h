#pragma once
// Internal: where voices play. The SDL_mixer backend plays them on the sound
// device; the silent backend only keeps time, so tests and headless runs see
// the same isPlaying as a player would hear.
#include <cstdint>
#include <memory>

namespace plinthar {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool audible() const = 0;
    /// Starts a voice; 0 when it cannot play. Voice ids are never reused.
    virtual uint64_t Start(const AudioClip& clip, bool loop, float gain, float pan, float pitch) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetPaused(uint64_t voice, bool paused) = 0;
    virtual void Set(uint64_t voice, float gain, float pan) = 0;
    /// Still exists (sounding or paused).
    virtual bool Alive(uint64_t voice) = 0;
    /// Real seconds passed (the silent backend's clock).
    virtual void Advance(double /*seconds*/) {}
    virtual void StopAll() = 0;
};

/// The backend in use, or nullptr when no audio system exists.
AudioBackend* CurrentAudioBackend();
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();
/// nullptr when the device cannot be opened.
std::unique_ptr<AudioBackend> MakeSdlMixerBackend();
void SetCurrentAudioBackend(AudioBackend* backend);
uint64_t NextVoiceId();

}  // namespace plinthar
