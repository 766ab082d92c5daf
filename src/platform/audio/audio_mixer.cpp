/*
 * Keeps a volume in decibels for each group and turns it into the linear gain that sources
 * multiply in. The one mixer is built with its groups on first use, and gain is worked out anew on
 * every call, so a changed parameter counts from the next call on.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace plinthar {

namespace {
constexpr float kSilentDb = -80;
constexpr float kLoudestDb = 20;
}  // namespace

float AudioMixerGroup::gain() const
{
    float g = AudioMixer::DecibelsToLinear(volumeDb);
    // Master is left out so that its volume does not count twice. Music and Master both at -6 dB
    // give about 0.5 × 0.5 = 0.25.
    if (name != "Master")
        if (auto master = AudioMixer::Main()->FindGroup("Master")) g *= AudioMixer::DecibelsToLinear(master->volumeDb);
    return g;
}

std::shared_ptr<AudioMixer> AudioMixer::Main()
{
    static std::shared_ptr<AudioMixer> mixer = [] {
        auto m = std::make_shared<AudioMixer>();
        m->path = "Mixers/Main";
        // Master must stay first: a source without a group takes groups[0].
        for (const char* name : {"Master", "Music", "Effects", "Ambient"}) {
            auto g = std::make_shared<AudioMixerGroup>();
            g->name = name;
            g->parameter = std::string(name) + "Volume";
            g->path = "Mixers/Main/" + g->name;
            m->groups.push_back(g);
        }
        return m;
    }();
    return mixer;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    for (auto& g : groups)
        if (g->parameter == parameter) {
            // clamp would let NaN through, so NaN and both infinities are stored as silence.
            g->volumeDb = std::isfinite(decibels) ? std::clamp(decibels, kSilentDb, kLoudestDb) : kSilentDb;
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const
{
    for (auto& g : groups)
        if (g->parameter == parameter) {
            decibels = g->volumeDb;
            return true;
        }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0); }

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const
{
    for (auto& g : groups)
        if (g->name == name) return g;
    return nullptr;
}

void AudioMixer::Reset()
{
    for (auto& g : groups) g->volumeDb = 0;
}

float AudioMixer::LinearToDecibels(float linear)
{
    // Written as a negation so that NaN also ends up silent.
    if (!(linear > 0)) return kSilentDb;
    return std::max(kSilentDb, 20.f * std::log10(linear));
}

float AudioMixer::DecibelsToLinear(float decibels)
{
    // The floor means true silence; the formula alone would give 0.0001.
    if (decibels <= kSilentDb) return 0;
    return std::pow(10.f, decibels / 20.f);
}

}  // namespace plinthar
