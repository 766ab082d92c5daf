/*
 * Makes the audio components known to the type registry and teaches Resources to load clips,
 * mixers and groups by path. Clips are read from files, while mixers and groups all come from the
 * one AudioMixer::Main().
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"

namespace plinthar {

// Every component type of this layer, in one list, and its resource loaders.
void RegisterAudioTypes()
{
    Registry::Register<AudioSource>("AudioSource");
    Registry::Register<AudioListener>("AudioListener");

    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<Resource> {
        std::string file = Resources::FindResourceFile(path, {".wav", ".ogg"});
        // A path without a file fails quietly; a file that exists but cannot be read logs the
        // reason below.
        if (file.empty()) return nullptr;
        std::string error;
        auto clip = AudioClip::FromFile(file, error);
        if (!clip) {
            Log::Warning("Sound " + path + " cannot be used: " + error);
            return nullptr;
        }
        clip->path = path;
        return clip;
    });
    Resources::RegisterLoader<AudioMixer>([](const std::string&) -> std::shared_ptr<Resource> { return AudioMixer::Main(); });
    Resources::RegisterLoader<AudioMixerGroup>([](const std::string& path) -> std::shared_ptr<Resource> {
        // Only the last path segment names the group: "Mixers/Main/Music" looks up "Music", and
        // "Music" is used whole.
        auto slash = path.find_last_of('/');
        return AudioMixer::Main()->FindGroup(slash == std::string::npos ? path : path.substr(slash + 1));
    });
}

}  // namespace plinthar
