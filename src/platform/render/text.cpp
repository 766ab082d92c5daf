// Text: DejaVu Sans through SDL_ttf. Lines are rasterised once and kept in a
// small cache keyed by text, size and weight, so a label that does not change
// costs one texture lookup a frame.
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/render_internal.h"
#include "platform/render/texture.h"

namespace plinthar::render_internal {

namespace {

// Process-wide font state, reached through cache(). `index` maps a line's key to its node in
// `lru`, so the two containers must change together: an entry in one without the other would leave
// a dangling iterator or a line that is not found.
struct FontCache {
    bool initTried = false;
    bool ok = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    // line cache, least recently used at the back
    using Key = std::string;
    std::list<std::pair<Key, std::shared_ptr<Texture>>> lru;
    std::unordered_map<Key, decltype(lru)::iterator> index;
    ~FontCache()
    {
        // Null entries are remembered failures, so they are skipped. Fonts have to be closed
        // before TTF_Quit.
        for (auto& f : fonts)
            if (f.second) TTF_CloseFont(f.second);
        if (ok) TTF_Quit();
    }
};
FontCache& cache()
{
    static FontCache c;
    return c;
}
constexpr size_t kMaxCachedLines = 1024;

// Opens each size and weight at most once. A failed start or a failed open is remembered too, so
// later calls return nullptr at once instead of searching the disk for every label.
TTF_Font* Font(int px, bool bold)
{
    FontCache& c = cache();
    if (!c.initTried) {
        c.initTried = true;
        c.ok = TTF_WasInit() || TTF_Init() == 0;
        if (!c.ok) Log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    }
    if (!c.ok) return nullptr;
    // The clamp comes before the key is built, so requests for 1 and 3 pixels share the font
    // opened at 4.
    px = std::clamp(px, 4, 512);
    auto key = std::make_pair(px, bold);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    std::string file = Resources::FindFile(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    // A missing bold file falls back to the regular face, still stored under the bold key.
    if (file.empty()) file = Resources::FindFile("fonts/DejaVuSans.ttf");
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
    if (!f) Log::Once(LogLevel::Error, "text: the font DejaVuSans.ttf was not found in the assets (build the assets target)");
    // A null result is stored as well; this is what stops repeated attempts.
    c.fonts[key] = f;
    return f;
}

// Empty text and text SDL_ttf cannot measure both count as 0 wide, so Wrap treats them as fitting.
float Width(TTF_Font* f, const std::string& s)
{
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

// Byte length of the UTF-8 character starting at s[i].
size_t CharLen(const std::string& s, size_t i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A stray
    // continuation byte counts as one, so callers stepping by this result always advance.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A character cut off at the end of the string must not reach past it.
    return std::min(n, s.size() - i);
}

// Splits at newlines first, then fills each paragraph greedily word by word. Newlines and the
// space at a break are dropped from the result.
std::vector<std::string> Wrap(TTF_Font* f, const std::string& text, float wrapWidth)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= rather than <, empty text still gives one empty line and "a\n" gives "a" and "".
    // LineHeight and MeasureText count on lines existing for such input.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (wrapWidth <= 0 || Width(f, para) <= wrapWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                // Joining with one space per separator keeps runs of spaces inside a line, since
                // two adjacent spaces yield an empty word between them.
                std::string candidate = line.empty() ? word : line + " " + word;
                if (Width(f, candidate) <= wrapWidth) {
                    line = candidate;
                } else if (!line.empty()) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = word;
                }
                // a word longer than a line breaks between characters
                while (Width(f, line) > wrapWidth && line.size() > 1) {
                    // Finds the longest prefix of whole characters that fits. With 10-pixel
                    // characters and a width of 25, "abcde" gives "ab" and "cd", and "e" stays in
                    // `line` so the next word can join it.
                    size_t cut = 0, k = 0;
                    while (k < line.size()) {
                        size_t n = CharLen(line, k);
                        if (Width(f, line.substr(0, k + n)) > wrapWidth) break;
                        k += n;
                        cut = k;
                    }
                    // Not even one character fits, so one is taken anyway; a cut of 0 would loop
                    // forever.
                    if (cut == 0) cut = CharLen(line, 0);
                    lines.push_back(line.substr(0, cut));
                    line = line.substr(cut);
                }
                i = sp == std::string::npos ? para.size() : sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::shared_ptr<Texture> Rasterise(TTF_Font* f, const std::string& line, int px, bool bold)
{
    FontCache& c = cache();
    // Size and weight lead the key, as in "24b|Hello" against "24|Hello", so the same text in
    // another style gets its own texture.
    std::string key = std::to_string(px) + (bold ? "b|" : "|") + line;
    if (auto it = c.index.find(key); it != c.index.end()) {
        // splice moves the node without invalidating iterators, so the one held in `index` stays
        // good.
        c.lru.splice(c.lru.begin(), c.lru, it->second);
        return it->second->second;
    }
    // Drawn in white so the draw colour can tint it; that is why colour is not part of the key.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!conv) return nullptr;
    auto tex = std::make_shared<Texture>(conv->w, conv->h);
    auto& px8 = tex->mutablePixels();
    SDL_LockSurface(conv);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(px8.data() + size_t(y) * size_t(conv->w) * 4, static_cast<uint8_t*>(conv->pixels) + size_t(y) * size_t(conv->pitch),
                    size_t(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    c.lru.emplace_front(key, tex);
    c.index[key] = c.lru.begin();
    if (c.lru.size() > kMaxCachedLines) {
        // The index entry goes first, because its key is read from the node that pop_back
        // destroys. Anyone still holding the shared_ptr keeps the evicted texture alive.
        c.index.erase(c.lru.back().first);
        c.lru.pop_back();
    }
    return tex;
}

}  // namespace

TextLayout LayoutText(const std::string& utf8, float sizePx, float wrapWidth, bool bold, bool render)
{
    TextLayout out;
    // Rounds to the nearest whole pixel: 17.5 becomes 18.
    int px = int(sizePx + 0.5f);
    TTF_Font* f = Font(px, bold);
    if (!f) {
        // No font: an estimate keeps layouts sane.
        out.lineHeight = sizePx * 1.17f;
        // One line without a texture, so Text draws nothing while measuring still answers. "Hello"
        // at size 20 is taken as 0.55 * 20 * 5 = 55 pixels wide.
        out.lines.push_back({nullptr, 0.55f * sizePx * float(utf8.size())});
        out.width = out.lines.back().width;
        return out;
    }
    out.lineHeight = float(TTF_FontLineSkip(f));
    for (const std::string& line : Wrap(f, utf8, wrapWidth)) {
        TextLine l;
        l.width = Width(f, line);
        // Measuring passes render = false and leaves the line cache untouched. Empty lines keep a
        // null texture but still take up a line of height.
        if (render && !line.empty()) l.texture = Rasterise(f, line, px, bold);
        out.width = std::max(out.width, l.width);
        out.lines.push_back(std::move(l));
    }
    return out;
}

}  // namespace plinthar::render_internal
