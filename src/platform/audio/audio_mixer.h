#pragma once
// The audio mixer: groups that sources route to, under "Master", with exposed
// volume parameters in decibels: "MasterVolume", "MusicVolume",
// "EffectsVolume" and "AmbientVolume" (0 dB = as recorded, -80 dB = silent).
// One mixer serves the game; fields of type std::shared_ptr<AudioMixer> load
// it from any path ("Mixers/Main"), std::shared_ptr<AudioMixerGroup> fields
// load a group by its name as the last path part ("Mixers/Main/Effects").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/resources.h"

namespace plinthar {

class AudioMixerGroup final : public Resource {
public:
    std::string name;       // "Music"
    std::string parameter;  // the exposed parameter that sets its volume ("MusicVolume")
    float volumeDb = 0;
    /// Linear gain of this group and Master together.
    float gain() const;
};

class AudioMixer final : public Resource {
public:
    /// The game's mixer.
    static std::shared_ptr<AudioMixer> Main();

    /// Sets an exposed parameter in decibels (kept within -80..20); false for
    /// an unknown name.
    bool SetFloat(std::string_view parameter, float decibels);
    /// Reads an exposed parameter; false for an unknown name.
    bool GetFloat(std::string_view parameter, float& decibels) const;
    /// Puts a parameter back to 0 dB.
    bool ClearFloat(std::string_view parameter);
    /// The group by name ("Master", "Music", "Effects", "Ambient"), or nullptr.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    /// Every parameter back to 0 dB (a new world starts so).
    void Reset();

    /// 20 × log10(linear); -80 dB for 0 and below.
    static float LinearToDecibels(float linear);
    static float DecibelsToLinear(float decibels);

    std::vector<std::shared_ptr<AudioMixerGroup>> groups;  // Master first
};

}  // namespace plinthar
