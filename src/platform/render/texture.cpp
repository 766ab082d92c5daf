/*
 * Turns encoded pictures into RGBA textures held in memory, and builds the sprites and materials
 * that the resource system hands out by path. A sprite load reads its optional JSON settings,
 * decodes the picture through FromSurface and then tries to pack it into a shared page; when
 * packing is refused, the sprite keeps the picture as its own texture. Pages live in static lists,
 * one per filter mode, and only ever gain pictures. Pixel rows are stored top first while sprite
 * rectangles and pixel coordinates count from the bottom, so code crossing between the two has to
 * flip y. Code that changes pixels of a texture already drawn must call Apply afterwards.
 */
#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/render/render_internal.h"

namespace plinthar {

namespace {
// Adding 0.5 rounds to nearest, since the cast alone cuts off: 0.5 becomes 128 and 1 becomes 255.
uint8_t ToByte(float v) { return uint8_t(Mathf::Clamp01(v) * 255.f + 0.5f); }

// Takes ownership of `loaded` and frees it even when the conversion fails, so callers must not
// touch it afterwards.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, FilterMode filter)
{
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(loaded);
    if (!s) return nullptr;
    auto tex = std::make_shared<Texture>(s->w, s->h);
    tex->filterMode = filter;
    auto& px = tex->mutablePixels();
    SDL_LockSurface(s);
    // Rows are copied one at a time because the surface's pitch may include padding that the
    // texture does not have.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + size_t(y) * size_t(s->w) * 4, static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return tex;
}
// Texture pages: pictures loaded as sprites share big textures, so sprites of
// different pictures still draw in one call. Each picture keeps a border of
// its own edge pixels so filtering never pulls in a neighbour.
constexpr int kPageSize = 2048;
// Applied on each side, so a 32 x 32 picture occupies 36 x 36 on its page.
constexpr int kPagePad = 2;
constexpr int kLargestPacked = 512;

// A page is filled in shelves: pictures go left to right from cursorX, and a new shelf starts
// below the tallest picture of the current one. Room left on a closed shelf is not used again.
struct Page {
    std::shared_ptr<Texture> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;  // memory rows run from the top
};
// A texture has a single filter mode, so point and bilinear pictures cannot share a page.
std::vector<Page>& Pages(FilterMode f)
{
    static std::vector<Page> pages[2];
    return pages[f == FilterMode::Point ? 1 : 0];
}

// Copies `src` into the first page with room. On false, `page` and `rect` are left untouched,
// which the sprite loader relies on. The first 100 x 50 picture on a page takes a 104 x 54 cell
// and gets the rect (2, 1996, 100, 50), because 2048 - (0 + 2 + 50) = 1996.
bool Pack(const Texture& src, FilterMode filter, std::shared_ptr<Texture>& page, Rect& rect)
{
    int w = src.width(), h = src.height();
    if (w > kLargestPacked || h > kLargestPacked || w == 0 || h == 0) return false;
    int cw = w + 2 * kPagePad, ch = h + 2 * kPagePad;
    auto& pages = Pages(filter);
    Page* target = nullptr;
    int px = 0, py = 0;
    for (Page& pg : pages) {
        // Growing the shelf is harmless because nothing has been placed below the current one yet.
        if (pg.cursorX + cw <= kPageSize && pg.shelfY + ch <= kPageSize) {
            // fits on the current shelf (a taller picture makes the shelf taller)
        } else if (pg.shelfY + pg.shelfHeight + ch <= kPageSize) {
            // Closes the current shelf; the next begins right under its tallest cell.
            pg.shelfY += pg.shelfHeight;
            pg.shelfHeight = 0;
            pg.cursorX = 0;
        } else {
            continue;
        }
        target = &pg;
        break;
    }
    // A fresh page always has room, as the largest cell is 512 + 4 pixels a side. The pointer is
    // taken after push_back, which may move the Page objects.
    if (!target) {
        pages.push_back({std::make_shared<Texture>(kPageSize, kPageSize)});
        target = &pages.back();
        target->texture->filterMode = filter;
    }
    px = target->cursorX;
    py = target->shelfY;
    target->cursorX += cw;
    target->shelfHeight = std::max(target->shelfHeight, ch);
    auto& dst = target->texture->mutablePixels();
    const auto& from = src.pixels();
    // The loop runs over the border as well, and the clamp repeats the nearest edge pixel there: y
    // = -2 and y = -1 both read row 0.
    for (int y = -kPagePad; y < h + kPagePad; ++y) {
        int sy = std::clamp(y, 0, h - 1);
        for (int x = -kPagePad; x < w + kPagePad; ++x) {
            int sx = std::clamp(x, 0, w - 1);
            size_t d = (size_t(py + kPagePad + y) * kPageSize + size_t(px + kPagePad + x)) * 4;
            size_t o = (size_t(sy) * size_t(w) + size_t(sx)) * 4;
            std::memcpy(&dst[d], &from[o], 4);
        }
    }
    // The page may already have been drawn, so its GL copy has to be refreshed.
    target->texture->Apply();
    page = target->texture;
    // Sprite rectangles count rows from the bottom.
    rect = {float(px + kPagePad), float(kPageSize - (py + kPagePad + h)), float(w), float(h)};
    return true;
}
}  // namespace

int TexturePageCount() { return int(Pages(FilterMode::Bilinear).size() + Pages(FilterMode::Point).size()); }

// Negative sizes become 0. pixels_ is sized from the clamped members, which works because they are
// declared before it. The zero fill makes a new texture fully transparent.
Texture::Texture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(size_t(width_) * size_t(height_) * 4, 0)
{
}

Texture::~Texture()
{
    // No GL call is made here; the name is queued together with its context generation, so that a
    // name from an earlier context can be told apart. A glId of 0 means there was no GL copy.
    if (glId) render_internal::deadTextures().push_back({glId, glGeneration});
}

Color Texture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // Flips y to the stored order: in a texture 4 high, y = 0 reads row 3.
    const uint8_t* p = &pixels_[(size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Writes outside the texture are ignored. The version is not raised here, so many pixels can be
// set before one Apply.
void Texture::SetPixel(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::shared_ptr<Texture> Texture::FromImageBytes(const std::vector<uint8_t>& bytes, FilterMode filter)
{
    if (bytes.empty()) {
        Log::Warning("texture: no image bytes");
        return nullptr;
    }
    // The stream reads `bytes` in place; decoding finishes before this function returns, so no
    // copy is needed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes IMG_Load_RW close the stream, on failure too.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Warning(std::string("texture: the bytes are not a picture (") + IMG_GetError() + ")");
        return nullptr;
    }
    return FromSurface(s, filter);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file, FilterMode filter)
{
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        Log::Warning("texture: cannot read " + file + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    return FromSurface(s, filter);
}

std::vector<uint8_t> Texture::EncodeToPNG() const
{
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    // The surface borrows pixels_ without copying, hence the const_cast; freeing it later leaves
    // the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    if (!s) return out;
    // SDL_image writes PNG to an RWops; a growing memory stream is made by hand.
    struct Sink {
        std::vector<uint8_t>* out;
        Sint64 pos = 0;
    } sink{&out};
    SDL_RWops* w = SDL_AllocRW();
    w->type = SDL_RWOPS_UNKNOWN;
    w->hidden.unknown.data1 = &sink;
    w->size = [](SDL_RWops* c) -> Sint64 { return Sint64(static_cast<Sink*>(c->hidden.unknown.data1)->out->size()); };
    // Positions before the start are clamped to 0. Going past the end is allowed, and the next
    // write fills the gap with zeros.
    w->seek = [](SDL_RWops* c, Sint64 off, int whence) -> Sint64 {
        auto* k = static_cast<Sink*>(c->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? k->pos : Sint64(k->out->size());
        k->pos = std::max<Sint64>(0, base + off);
        return k->pos;
    };
    w->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    w->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        auto* k = static_cast<Sink*>(c->hidden.unknown.data1);
        size_t bytes = size * n;
        // Grows only when needed, so a write after seeking back overwrites bytes instead of adding
        // to them.
        if (size_t(k->pos) + bytes > k->out->size()) k->out->resize(size_t(k->pos) + bytes);
        std::memcpy(k->out->data() + k->pos, p, bytes);
        k->pos += Sint64(bytes);
        return n;
    };
    // Frees only the stream object; the bytes belong to `out`.
    w->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    // The 1 has SDL_image close `w`, so it must not be used or freed below.
    if (IMG_SavePNG_RW(s, w, 1) != 0) {
        Log::Warning(std::string("texture: PNG encoding failed (") + IMG_GetError() + ")");
        // Drops a half-written file, so callers can take an empty result as failure.
        out.clear();
    }
    SDL_FreeSurface(s);
    return out;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // A scale of zero or less would break the divisions in size(), so it falls back to 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

Bounds Sprite::bounds() const
{
    Vector2 sz = size();
    // Offset from the pivot to the middle: a 2 x 4 sprite with pivot (0.5, 0) has its centre at
    // (0, 2).
    Vector2 centre{(0.5f - pivot.x) * sz.x, (0.5f - pivot.y) * sz.y};
    return {centre, sz / 2};
}

// Answers 0 for an unset parameter; use HasProperty to tell that from a stored 0.
float Material::GetFloat(const std::string& param) const
{
    auto it = floats.find(param);
    return it == floats.end() ? 0.f : it->second;
}

std::shared_ptr<Material> Material::Create(ShaderKind shader, std::string name)
{
    auto m = std::make_shared<Material>();
    m->shader = shader;
    if (!name.empty()) m->name = std::move(name);
    // Starts at 1 so the picture is whole until something lowers the fade.
    if (shader == ShaderKind::Dissolve) m->floats["_Fade"] = 1;
    return m;
}

void RegisterRenderResourceLoaders()
{
    Resources::RegisterLoader<Texture>([](const std::string& path) -> std::shared_ptr<Resource> {
        std::string file = Resources::FindResourceFile(path, {".png", ".jpg"});
        if (file.empty()) return nullptr;
        return Texture::FromFile(file);
    });
    Resources::RegisterLoader<Sprite>([](const std::string& path) -> std::shared_ptr<Resource> {
        std::string file = Resources::FindResourceFile(path, {".png"});
        if (file.empty()) {
            Log::Once(LogLevel::Warning, "sprite not found: " + path);
            return nullptr;
        }
        auto sprite = std::make_shared<Sprite>();
        FilterMode filter = FilterMode::Bilinear;
        bool pack = true;
        if (std::string meta = Resources::FindResourceFile(path, {".sprite.json"}); !meta.empty()) {
            std::ifstream in(meta);
            // The false turns exceptions off; broken JSON then gives a value that is not an object
            // and takes the warning branch.
            auto j = nlohmann::json::parse(in, nullptr, false);
            // contains is asked first because operator[] on a non-const object inserts a missing
            // key.
            auto number = [&j](const char* key) { return j.contains(key) && j[key].is_number(); };
            if (!j.is_object()) {
                Log::Warning("sprite: " + meta + " is not a JSON object; defaults used");
            } else {
                if (number("pixelsPerUnit") && j["pixelsPerUnit"].get<float>() > 0) sprite->pixelsPerUnit = j["pixelsPerUnit"].get<float>();
                const auto& pv = j.contains("pivot") ? j["pivot"] : nlohmann::json();
                if (pv.is_array() && pv.size() == 2 && pv[0].is_number() && pv[1].is_number())
                    sprite->pivot = {pv[0].get<float>(), pv[1].get<float>()};
                else if (j.contains("pivot"))
                    Log::Warning("sprite: " + meta + ": \"pivot\" wants two numbers; the centre is used");
                if (j.contains("filter") && j["filter"].is_string() && j["filter"].get<std::string>() == "point") filter = FilterMode::Point;
                if (j.contains("pack") && j["pack"].is_boolean()) pack = j["pack"].get<bool>();
            }
        }
        // Loaded only after the settings are read, since the filter picks both the texture's mode
        // and its page list.
        auto picture = Texture::FromFile(file, filter);
        if (!picture) return nullptr;
        // Covers the whole picture by default; Pack replaces it with the place on the page when it
        // succeeds.
        sprite->rect = {0, 0, float(picture->width()), float(picture->height())};
        if (!pack || !Pack(*picture, filter, sprite->texture, sprite->rect)) sprite->texture = picture;
        auto slash = path.find_last_of('/');
        sprite->name = slash == std::string::npos ? path : path.substr(slash + 1);
        return sprite;
    });
    Resources::RegisterLoader<Material>([](const std::string& path) -> std::shared_ptr<Resource> {
        // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // the name.
        std::string n = path.substr(path.find_last_of('/') + 1);
        if (n == "Dissolve") return Material::Create(ShaderKind::Dissolve, n);
        if (n == "Additive") return Material::Create(ShaderKind::Additive, n);
        if (n == "Sprites-Default" || n == "Default") return Material::Create(ShaderKind::Sprite, n);
        Log::Once(LogLevel::Warning, "material not found: " + path);
        return nullptr;
    });
}

}  // namespace plinthar
