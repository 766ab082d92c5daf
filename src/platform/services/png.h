#pragma once
// Pictures as bytes: PNG encoding, and decoding of PNG (and the other formats
// the image library reads, such as JPEG) into 8-bit RGBA pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace plinthar {

/// 8-bit RGBA pixels, rows from the top of the picture down.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    bool valid() const { return width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height) * 4; }
};

/// Largest side accepted when decoding: bigger pictures are refused rather
/// than filling memory.
inline constexpr int kMaxImageSide = 8192;

/// Decodes image bytes; false with `error` set for damaged, unknown or
/// oversized pictures.
bool DecodeImage(const std::vector<uint8_t>& bytes, RgbaImage& out, std::string& error);
/// Encodes as PNG; false for an invalid image.
bool EncodePng(const RgbaImage& image, std::vector<uint8_t>& out);

}  // namespace plinthar
