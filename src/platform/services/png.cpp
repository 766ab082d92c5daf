/*
 * Converts between encoded picture bytes and RgbaImage by way of SDL surfaces. DecodeImage lets
 * SDL_image read the data, converts the result to RGBA and copies it row by row into a packed
 * vector. EncodePng wraps the caller's pixels in a surface and has SDL_image write to a stream
 * made of the Vec callbacks, which grow the output vector.
 */
#include "platform/services/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace plinthar {

namespace {

// An SDL stream that appends to a byte vector (the PNG writer streams into it).
struct VecStream {
    // Borrowed from EncodePng's caller, so closing the stream leaves it alone.
    std::vector<uint8_t>* bytes;
    Sint64 pos = 0;
};
VecStream& StreamOf(SDL_RWops* rw) { return *static_cast<VecStream*>(rw->hidden.unknown.data1); }
Sint64 VecSize(SDL_RWops* rw) { return Sint64(StreamOf(rw).bytes->size()); }
// A position before the start is refused and leaves the old one in place. Seeking past the end is
// allowed; the next write fills the gap with zeros.
Sint64 VecSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    VecStream& v = StreamOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? v.pos : Sint64(v.bytes->size());
    if (base + offset < 0) return -1;
    v.pos = base + offset;
    return v.pos;
}
size_t VecRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t VecWrite(SDL_RWops* rw, const void* data, size_t size, size_t num)
{
    VecStream& v = StreamOf(rw);
    size_t n = size * num;
    // Grows only when the write passes the end. With 10 bytes stored, writing 2 at position 4
    // overwrites two of them and the size stays 10.
    if (size_t(v.pos) + n > v.bytes->size()) v.bytes->resize(size_t(v.pos) + n);
    std::memcpy(v.bytes->data() + v.pos, data, n);
    v.pos += Sint64(n);
    // SDL expects the number of items here, not of bytes.
    return num;
}
int VecClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool DecodeImage(const std::vector<uint8_t>& bytes, RgbaImage& out, std::string& error)
{
    out = {};
    if (bytes.empty()) {
        error = "no image data";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("not a readable picture: ") + IMG_GetError();
        return false;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxImageSide || loaded->h > kMaxImageSide) {
        error = "picture of " + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) + " pixels is too large";
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
    SDL_LockSurface(rgba);
    // Copied by rows because the surface's pitch can be larger than width * 4, while out.pixels
    // has no padding.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + size_t(y) * size_t(out.width) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool EncodePng(const RgbaImage& image, std::vector<uint8_t>& out)
{
    out.clear();
    if (!image.valid()) return false;
    // The surface uses the caller's pixels without copying or owning them. The const_cast is there
    // because SDL takes a plain pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    VecStream stream{&out};
    rw->hidden.unknown.data1 = &stream;
    rw->size = VecSize;
    rw->seek = VecSeek;
    rw->read = VecRead;
    rw->write = VecWrite;
    rw->close = VecClose;
    // Closes the stream through VecClose, which frees rw, so rw must not be used after this.
    int r = IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    // A failed save may already have written part of a file.
    if (r != 0) out.clear();
    return r == 0;
}

}  // namespace plinthar
