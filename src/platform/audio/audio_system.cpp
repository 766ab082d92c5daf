/*
 * Holds the single audio backend in a file-level pointer and keeps it installed as the current one
 * while an AudioSystem lives. Each frame advances it first and refreshes the sounding sources at
 * the end.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/platform.h"

namespace plinthar {

namespace {
std::unique_ptr<AudioBackend> g_owned;
}

AudioSystem::AudioSystem(const PlatformOptions& options)
{
    AudioMixer::Main()->Reset();
    // Uninstalled before g_owned is reset, so the current pointer never refers to a freed backend.
    SetCurrentAudioBackend(nullptr);
    g_owned.reset();
    if (options.audio) g_owned = MakeSdlMixerBackend();
    // Reached with audio switched off and also when the SDL_mixer factory returns null.
    if (!g_owned) g_owned = MakeSilentAudioBackend();
    SetCurrentAudioBackend(g_owned.get());
}

AudioSystem::~AudioSystem()
{
    if (g_owned) g_owned->StopAll();
    SetCurrentAudioBackend(nullptr);
    g_owned.reset();
}

bool AudioSystem::audible() const { return g_owned && g_owned->audible(); }

void AudioSystem::BeginFrame()
{
    if (g_owned) g_owned->Advance(Time::unscaledDeltaTime());
}

void AudioSystem::EndFrame()
{
    AudioSource::RefreshSounding();
}

}  // namespace plinthar
