#pragma once
// AudioClip: a sound loaded by resource path ("Sounds/MouseClick" finds
// assets/sounds/MouseClick.wav or .ogg). Fields of type
// std::shared_ptr<AudioClip> load from such paths in templates and scenes.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/resources.h"

namespace plinthar {

class AudioClip final : public Resource {
public:
    std::string file;      // the file it was read from
    float length = 0;      // seconds
    int frequency = 0;     // samples per second
    int channels = 0;
    std::string format;    // "wav" or "ogg"

    /// Reads a clip's description from a WAV or Ogg Vorbis file; nullptr with
    /// `error` set when the file is missing or not a sound.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string& error);
    /// The same from bytes already read (`file` is kept for playback).
    static std::shared_ptr<AudioClip> FromBytes(const std::vector<uint8_t>& bytes, const std::string& file, std::string& error);
};

}  // namespace plinthar
