/*
 * Plays voices either on the SDL_mixer device or against a clock alone, behind one current backend
 * that callers fetch by pointer. Start hands out an id from a counter both backends share, and
 * later calls name the voice by that id. The mixer backend keeps a table from channel to voice id,
 * so the id of a voice that has ended or lost its channel simply stops matching. The silent
 * backend ends its voices in Advance, so they finish only if something keeps calling it.
 */
#include "platform/audio/audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace plinthar {

namespace {

// Borrowed: nothing here deletes it, so the owner must set another backend or nullptr before
// destroying this one.
AudioBackend* g_backend = nullptr;
// Incremented before use, so the first id is 1 and 0 stays free to mean "no voice".
uint64_t g_nextVoice = 0;

/// Keeps time only: a voice lives for its clip's length divided by its pitch.
class SilentBackend final : public AudioBackend {
public:
    bool audible() const override { return false; }
    uint64_t Start(const AudioClip& clip, bool loop, float, float, float pitch) override
    {
        uint64_t id = NextVoiceId();
        // The floor of 0.01 keeps time moving forward for a zero or negative pitch: a 2 s clip at
        // pitch 0 ends after 200 s instead of never.
        voices_[id] = {double(clip.length), 0, std::max(double(pitch), 0.01), loop, false};
        return id;
    }
    void Stop(uint64_t voice) override { voices_.erase(voice); }
    void SetPaused(uint64_t voice, bool paused) override
    {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
    }
    void Set(uint64_t, float, float) override {}
    bool Alive(uint64_t voice) override { return voices_.count(voice) != 0; }
    void Advance(double seconds) override
    {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            // elapsed counts clip time, not real time: at pitch 1.5 a 3 s clip is over after 2 s.
            if (!v.paused) v.elapsed += seconds * v.pitch;
            // A looping voice ends only through Stop or StopAll. erase returns the next entry, so
            // the iterator moves on in just one of the two branches.
            if (!v.loop && v.elapsed >= v.length) it = voices_.erase(it);
            else ++it;
        }
    }
    void StopAll() override { voices_.clear(); }

private:
    struct Voice {
        double length, elapsed, pitch;
        bool loop, paused;
    };
    std::map<uint64_t, Voice> voices_;
};

/// SDL_mixer: one mixer channel per voice. The mixer has no per-channel
/// speed, so a pitched voice plays a resampled copy of its clip (kept per
/// clip and pitch, in steps of 0.01).
class SdlMixerBackend final : public AudioBackend {
public:
    bool Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Sound is off: ") + SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning(std::string("Sound is off: ") + Mix_GetError());
            // Undone here because the destructor releases nothing while open_ is false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        // Sized by the number of channels the mixer reports, with 0 marking a channel no voice
        // holds.
        owners_.assign(size_t(Mix_AllocateChannels(kChannels)), 0);
        open_ = true;
        return true;
    }
    ~SdlMixerBackend() override
    {
        if (!open_) return;
        // Order matters: the channels fall silent first, then the chunks go, then the sample
        // buffers that resampled chunks point into, and the device closes last.
        Mix_HaltChannel(-1);
        std::vector<Mix_Chunk*> freed;  // a pitch copy that fell back to its clip shares the chunk
        for (auto& [key, chunk] : chunks_)
            if (chunk && std::find(freed.begin(), freed.end(), chunk) == freed.end()) {
                Mix_FreeChunk(chunk);
                freed.push_back(chunk);
            }
        buffers_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool audible() const override { return true; }
    uint64_t Start(const AudioClip& clip, bool loop, float gain, float pan, float pitch) override
    {
        Mix_Chunk* chunk = ChunkFor(clip, pitch);
        if (!chunk) return 0;
        // Channel -1 asks for the first free one; a loop count of -1 repeats for ever and 0 plays
        // once.
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return 0;  // every channel busy: the sound is dropped
        if (size_t(ch) >= owners_.size()) owners_.resize(size_t(ch) + 1, 0);
        uint64_t id = NextVoiceId();
        // Overwriting the entry also retires the finished voice that held this channel before: its
        // id is then found nowhere.
        owners_[size_t(ch)] = id;
        // A channel keeps the volume set for its previous sound, so each new voice needs its own.
        Apply(ch, gain, pan);
        return id;
    }
    void Stop(uint64_t voice) override
    {
        if (int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            owners_[size_t(ch)] = 0;
        }
    }
    void SetPaused(uint64_t voice, bool paused) override
    {
        if (int ch = ChannelOf(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
    }
    void Set(uint64_t voice, float gain, float pan) override
    {
        if (int ch = ChannelOf(voice); ch >= 0) Apply(ch, gain, pan);
    }
    bool Alive(uint64_t voice) override { return ChannelOf(voice) >= 0; }
    void StopAll() override
    {
        Mix_HaltChannel(-1);
        std::fill(owners_.begin(), owners_.end(), 0);
    }

private:
    static constexpr int kChannels = 48;

    // Finds the channel by a linear search and clears the entries of finished voices as it meets
    // them, so even Alive can change the table. Returns -1 for a voice that has ended.
    int ChannelOf(uint64_t voice)
    {
        // 0 marks unheld channels, so looking it up would match the first of those.
        if (!voice) return -1;
        for (size_t ch = 0; ch < owners_.size(); ++ch) {
            if (owners_[ch] != voice) continue;
            if (Mix_Playing(int(ch)) || Mix_Paused(int(ch))) return int(ch);
            owners_[ch] = 0;  // finished
            return -1;
        }
        return -1;
    }
    static void Apply(int ch, float gain, float pan)
    {
        // Gain above 1 is cut, not amplified. The mixer's scale ends at 128, so a gain of 0.5
        // gives 64.
        Mix_Volume(ch, int(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
        // Constant-power panning.
        float a = (std::clamp(pan, -1.f, 1.f) + 1) * 0.25f * 3.14159265f;
        // Pan -1..1 becomes an angle of 0 to 90 degrees: -1 gives left 255 and right 0, 1 gives
        // the reverse, and 0 would give about 180 on both sides.
        auto left = Uint8(std::lround(std::cos(a) * 255)), right = Uint8(std::lround(std::sin(a) * 255));
        // 255 on both sides turns the mixer's panning off, so a centred sound plays at its full
        // level.
        if (std::fabs(pan) < 1e-3f) left = right = 255;
        Mix_SetPanning(ch, left, right);
    }
    // Returns the cached chunk for a clip and pitch, building it on first use. The cache owns the
    // chunk; nullptr means the clip cannot be played.
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch)
    {
        // Rounding to steps bounds the copies per clip: the steps run from 10 to 400, and a pitch
        // of 1.004 gives step 100, the unaltered clip.
        int step = int(std::lround(std::clamp(pitch, 0.1f, 4.f) * 100));
        std::string key = clip.file + "@" + std::to_string(step);
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
        Mix_Chunk* c = nullptr;
        if (step == 100) {
            // The mixer converts the file to its output format on loading, which is why Resampled
            // asks the device, not the clip, for the sample layout.
            c = Mix_LoadWAV(clip.file.c_str());
            if (!c) Log::Warning("Cannot play " + clip.file + ": " + Mix_GetError());
        } else if (Mix_Chunk* plain = ChunkFor(clip, 1)) {
            c = Resampled(*plain, step / 100.0);
        }
        chunks_[key] = c;  // a failure is remembered too, and reported once
        return c;
    }
    /// A copy of a 16-bit chunk played `speed` times as fast (linear interpolation).
    Mix_Chunk* Resampled(const Mix_Chunk& src, double speed)
    {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&freq, &format, &channels) || SDL_AUDIO_BITSIZE(format) != 16 || channels <= 0)
            return const_cast<Mix_Chunk*>(&src);
        const auto* in = reinterpret_cast<const int16_t*>(src.abuf);
        // A frame is one 16-bit sample for each channel, so 4 bytes in stereo.
        size_t inFrames = src.alen / (2 * size_t(channels));
        // Speed 2 turns 44100 frames into 22050, and speed 0.5 into 88200.
        size_t outFrames = size_t(double(inFrames) / speed);
        if (inFrames < 2 || outFrames < 1) return const_cast<Mix_Chunk*>(&src);
        auto buffer = std::make_unique<int16_t[]>(outFrames * size_t(channels));
        for (size_t f = 0; f < outFrames; ++f) {
            double at = f * speed;
            // Stopping at the last frame but one keeps i + 1 inside the source. With 4 frames at
            // speed 0.5, the last output frame reads at 3.5: i is 2 and t is capped from 1.5 to 1,
            // which repeats the final frame.
            size_t i = std::min(size_t(at), inFrames - 2);
            double t = std::min(at - double(i), 1.0);
            for (int c = 0; c < channels; ++c) {
                double a = in[i * size_t(channels) + size_t(c)], b = in[(i + 1) * size_t(channels) + size_t(c)];
                buffer[f * size_t(channels) + size_t(c)] = int16_t(std::lround(a + (b - a) * t));
            }
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer.get()), Uint32(outFrames * size_t(channels) * 2));
        // Growing buffers_ moves the pointers, not the samples, so addresses held by earlier
        // chunks stay valid.
        if (chunk) buffers_.push_back(std::move(buffer));  // the chunk borrows the samples
        return chunk;
    }
    bool open_ = false;
    std::vector<uint64_t> owners_;  // voice playing on each channel
    std::map<std::string, Mix_Chunk*> chunks_;       // by file and pitch step
    std::vector<std::unique_ptr<int16_t[]>> buffers_;  // samples of the resampled chunks
};

}  // namespace

AudioBackend* CurrentAudioBackend() { return g_backend; }
void SetCurrentAudioBackend(AudioBackend* backend) { g_backend = backend; }
uint64_t NextVoiceId() { return ++g_nextVoice; }

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentBackend>(); }

std::unique_ptr<AudioBackend> MakeSdlMixerBackend()
{
    auto b = std::make_unique<SdlMixerBackend>();
    // A backend that failed to open is destroyed here, and its destructor then does nothing.
    if (!b->Open()) return nullptr;
    return b;
}

}  // namespace plinthar
