/*
 * Works out the length, rate and channel count of a WAV or Ogg Vorbis sound from its bytes,
 * without keeping the samples. FromFile reads the bytes and passes them to FromBytes, which picks
 * a reader by the leading bytes, not the file extension. The reader fills a new clip that is
 * handed out only on success, so callers never get a half-filled one.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>

#include "platform/services/files.h"

namespace plinthar {

namespace {

// Built byte by byte, so the result does not depend on the machine's byte order: 01 02 00 00 gives
// 513.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

uint64_t Le64(const uint8_t* p) { return uint64_t(Le32(p)) | uint64_t(Le32(p + 4)) << 32; }

/// Ogg Vorbis: the identification header on the first page gives the channels
/// and rate; the granule position of the last page is the length in samples.
bool ReadOgg(const std::vector<uint8_t>& b, AudioClip& clip, std::string& error)
{
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    // Byte 26 holds the length of the segment table that follows the 27-byte page header; with one
    // segment the packet starts at 28.
    size_t segments = b[26];
    size_t packet = 27 + segments;
    if (b.size() < packet + 16 || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
        error = "an Ogg file without Vorbis sound";
        return false;
    }
    clip.channels = b[packet + 11];
    clip.frequency = int(Le32(&b[packet + 12]));
    // A rate too large for int turns negative and is refused here too, which keeps the division
    // below valid.
    if (clip.channels <= 0 || clip.frequency <= 0) {
        error = "damaged Vorbis header";
        return false;
    }
    uint64_t granule = 0;
    // Searches backwards for the last page. The first position tried is size - 14, so the eight
    // granule bytes at i + 6 end exactly at the last byte. A granule of 88200 at 44100 Hz gives 2
    // s.
    for (size_t i = b.size() - 13; i-- > 0;) {
        if (std::memcmp(&b[i], "OggS", 4) == 0) {
            granule = Le64(&b[i + 6]);
            break;
        }
    }
    if (granule == ~uint64_t(0)) granule = 0;  // a page with no finished packet
    clip.length = float(double(granule) / clip.frequency);
    clip.format = "ogg";
    return true;
}

bool ReadWav(const std::vector<uint8_t>& b, AudioClip& clip, std::string& error)
{
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), int(b.size()));
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, whether or not loading succeeds.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
        error = std::string("not a readable WAV file: ") + SDL_GetError();
        return false;
    }
    // Only the byte count and the format are needed from here on.
    SDL_FreeWAV(buffer);
    int bytesPerFrame = int(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
    clip.channels = wavFormat.channels;
    clip.frequency = wavFormat.freq;
    // 16-bit stereo has 4 bytes per frame, so 176400 bytes at 44100 Hz last 1 s.
    clip.length = bytesPerFrame > 0 && wavFormat.freq > 0 ? float(double(length) / bytesPerFrame / wavFormat.freq) : 0.f;
    clip.format = "wav";
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::vector<uint8_t>& bytes, const std::string& file, std::string& error)
{
    auto clip = std::make_shared<AudioClip>();
    clip->file = file;
    bool ok = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0 ? ReadOgg(bytes, *clip, error)
              : bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 ? ReadWav(bytes, *clip, error)
                                                                                : (error = "not a WAV or Ogg file", false);
    return ok ? clip : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!Files::ReadBytes(file, bytes)) {
        error = "cannot read " + file;
        return nullptr;
    }
    auto clip = FromBytes(bytes, file, error);
    // Messages from FromBytes do not name the file, so it is added here.
    if (!clip) error = file + ": " + error;
    return clip;
}

}  // namespace plinthar
