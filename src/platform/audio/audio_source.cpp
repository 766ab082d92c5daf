/*
 * Turns the settings of a source into voices on the current backend and keeps those voices up to
 * date. Play and PlayOneShot compute gain and pan, start a voice and put the source on the
 * sounding list. RefreshSounding walks that list, forgets ended voices and sends fresh gain and
 * pan to the rest. Enabled sources and listeners have lists of their own; all these lists hold raw
 * pointers, so the destructors must take the object out.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace plinthar {

namespace {
std::vector<AudioSource*>& Sources()
{
    static std::vector<AudioSource*> v;
    return v;
}
// Sources that started a voice since they last fell silent: only they have anything to refresh.
std::vector<AudioSource*>& SoundingSources()
{
    static std::vector<AudioSource*> v;
    return v;
}
std::vector<AudioListener*>& Listeners()
{
    static std::vector<AudioListener*> v;
    return v;
}
// Does nothing when p is not in the list, so OnDisable, OnDestroy and the destructor can each call
// it.
template <class T> void Remove(std::vector<T*>& v, T* p) { v.erase(std::remove(v.begin(), v.end(), p), v.end()); }
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t)
{
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("spatialBlend", &AudioSource::spatialBlend);
    t.Field("dopplerLevel", &AudioSource::dopplerLevel);
    t.Field("minDistance", &AudioSource::minDistance);
    t.Field("maxDistance", &AudioSource::maxDistance);
    t.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
    t.Operation("Pause", &AudioSource::Pause);
    t.Operation("UnPause", &AudioSource::UnPause);
}

const std::vector<AudioSource*>& AudioSource::All() { return Sources(); }

void AudioSource::MarkSounding()
{
    // The flag stands for membership of the list, which rules out double entries without a search.
    if (sounding_) return;
    sounding_ = true;
    SoundingSources().push_back(this);
}

void AudioSource::RefreshSounding()
{
    auto& v = SoundingSources();
    // Compacts the list in place: r reads, w writes and never passes r, and the order is kept.
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
        AudioSource* s = v[r];
        // Must come before the test below, since it is what clears the ids of ended voices.
        s->Refresh();
        if (s->main_.id || !s->oneShots_.empty()) v[w++] = s;
        else s->sounding_ = false;
    }
    v.resize(w);
}

void AudioSource::Compute(float& gain, float& pan) const
{
    float group = outputAudioMixerGroup ? outputAudioMixerGroup->gain() : AudioMixer::Main()->groups[0]->gain();
    float blend = std::clamp(spatialBlend, 0.f, 1.f);
    float positional = 1, side = 0;
    if (blend > 0) {
        // Without a listener, positional stays 1 and side 0, so even a fully spatial source plays
        // centred and without distance loss.
        if (AudioListener* l = AudioListener::Current()) {
            Vector3 d = transform().position() - l->transform().position();
            float dist = d.magnitude();
            // Keeps the division below away from zero, and the next line keeps the range from
            // turning inside out when maxDistance is the smaller.
            float minD = std::max(minDistance, 0.001f);
            // Beyond this distance the sound stops fading but does not fall silent: with minimum 1
            // and maximum 10, a source 50 away still has 0.1.
            float maxD = std::max(maxDistance, minD);
            // Logarithmic roll-off: half as loud at twice the minimum distance.
            positional = dist <= minD ? 1.f : minD / std::min(dist, maxD);
            // Taken along the world's x axis; the listener's rotation plays no part. At almost
            // zero distance there is no direction, so the sound is centred.
            side = dist > 1e-4f ? std::clamp(d.x / dist, -1.f, 1.f) : 0.f;
        }
    }
    // The blend mixes unattenuated and positional loudness: volume 0.8, group gain 1, blend 0.5
    // and positional 0.5 give 0.8 × 0.75 = 0.6.
    gain = mute ? 0.f : std::clamp(volume, 0.f, 1.f) * group * (1 - blend + blend * positional);
    pan = side * blend;
}

void AudioSource::Play()
{
    AudioBackend* b = CurrentAudioBackend();
    // Play restarts the main voice instead of layering a second one; one-shots carry on. This
    // comes before the checks below, so Play on a disabled source or without a clip still ends the
    // old voice.
    if (b && main_.id) b->Stop(main_.id);
    main_ = {};
    paused_ = false;
    if (!clip || !b || !isActiveAndEnabled()) return;
    float gain, pan;
    Compute(gain, pan);
    main_.id = b->Start(*clip, loop, gain, pan, pitch);
    if (main_.id) MarkSounding();
    appliedGain_ = gain;
    appliedPan_ = pan;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale)
{
    AudioBackend* b = CurrentAudioBackend();
    if (!oneShot || !b || !isActiveAndEnabled()) return;
    float gain, pan;
    Compute(gain, pan);
    uint64_t id = b->Start(*oneShot, false, gain * std::max(volumeScale, 0.f), pan, pitch);
    if (id) {
        // The scale stays with the voice because Refresh computes the source's gain anew and has
        // to apply it again. With a source gain of 0.5 and a scale of 0.4, the voice stays at 0.2.
        oneShots_.push_back({id, std::max(volumeScale, 0.f)});
        MarkSounding();
    }
    // Holds the source's own gain, without the one-shot's scale.
    appliedGain_ = gain;
    appliedPan_ = pan;
}

void AudioSource::StopVoices()
{
    if (AudioBackend* b = CurrentAudioBackend()) {
        if (main_.id) b->Stop(main_.id);
        for (auto& v : oneShots_) b->Stop(v.id);
    }
    // The ids are forgotten even when no backend exists. The source stays on the sounding list
    // until the next RefreshSounding finds it without voices.
    main_ = {};
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Stop() { StopVoices(); }

void AudioSource::Pause()
{
    AudioBackend* b = CurrentAudioBackend();
    if (!b || paused_) return;
    paused_ = true;
    if (main_.id) b->SetPaused(main_.id, true);
    for (auto& v : oneShots_) b->SetPaused(v.id, true);
}

void AudioSource::UnPause()
{
    AudioBackend* b = CurrentAudioBackend();
    if (!b || !paused_) return;
    paused_ = false;
    if (main_.id) b->SetPaused(main_.id, false);
    for (auto& v : oneShots_) b->SetPaused(v.id, false);
}

bool AudioSource::isPlaying() const
{
    AudioBackend* b = CurrentAudioBackend();
    if (!b || paused_) return false;
    // Asks the backend because a voice may have ended since the last Refresh, with its id still
    // held here.
    if (main_.id && b->Alive(main_.id)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [b](const Voice& v) { return b->Alive(v.id); });
}

void AudioSource::Refresh()
{
    AudioBackend* b = CurrentAudioBackend();
    if (!b) return;
    // Ended voices go first, so Set below is called only for voices that were alive a moment ago.
    if (main_.id && !b->Alive(main_.id)) main_ = {};
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [b](const Voice& v) { return !b->Alive(v.id); }),
                    oneShots_.end());
    if (!main_.id && oneShots_.empty()) return;  // nothing sounds: nothing to set
    float gain, pan;
    Compute(gain, pan);
    appliedGain_ = gain;
    appliedPan_ = pan;
    if (main_.id) b->Set(main_.id, gain, pan);
    for (auto& v : oneShots_) b->Set(v.id, gain * v.volumeScale, pan);
}

// While a voice is held, returns the gain last computed for the backend; otherwise computes what a
// voice started now would get. appliedPan does the same.
float AudioSource::appliedGain() const
{
    if (main_.id || !oneShots_.empty()) return appliedGain_;
    float gain, pan;
    Compute(gain, pan);
    return gain;
}

float AudioSource::appliedPan() const
{
    if (main_.id || !oneShots_.empty()) return appliedPan_;
    float gain, pan;
    Compute(gain, pan);
    return pan;
}

void AudioSource::OnEnable()
{
    if (std::find(Sources().begin(), Sources().end(), this) == Sources().end()) Sources().push_back(this);
    // Runs at every enabling, not just the first, so switching a source off and on starts its clip
    // again.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable()
{
    StopVoices();
    Remove(Sources(), this);
}

void AudioSource::OnDestroy()
{
    StopVoices();
    Remove(Sources(), this);
}

AudioSource::~AudioSource()
{
    Remove(Sources(), this);
    // A pointer left behind would be followed by the next RefreshSounding.
    if (sounding_) Remove(SoundingSources(), this);
}

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

// The listener that has been enabled longest. When it is disabled the next in line takes over, and
// enabling it again puts it at the back.
AudioListener* AudioListener::Current() { return Listeners().empty() ? nullptr : Listeners().front(); }

void AudioListener::OnEnable()
{
    if (std::find(Listeners().begin(), Listeners().end(), this) == Listeners().end()) Listeners().push_back(this);
    if (Listeners().size() > 1) Log::Once(LogLevel::Warning, "More than one audio listener is enabled; the first one is used");
}

void AudioListener::OnDisable() { Remove(Listeners(), this); }
AudioListener::~AudioListener() { Remove(Listeners(), this); }

}  // namespace plinthar
