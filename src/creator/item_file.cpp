/*
 * Turns item records into JSON text and back, and lists, reads, writes and patches the files that
 * hold them. Loading runs in two stages: ItemParser builds a tree from the text, then the Read
 * overloads copy that tree into an ItemData, checking kinds and ranges as they go. An error starts
 * as a short phrase at the innermost value and gains a key or index at each level on the way out.
 * Saving goes the other way through the ToJson overloads, whose key names have to agree with those
 * used for reading. Switching activeSelf skips ItemData and edits the tree itself.
 */
#include "creator/item_file.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/services/files.h"
#include "platform/services/json.h"

namespace plinthar {

namespace {

// Item files hold whole pictures as byte lists: a 8192-pixel square picture is
// far below this, a file above it is refused before it is read.
constexpr int64_t kMaxItemFileBytes = int64_t(512) << 20;

// ---- writing ------------------------------------------------------------------

Json Vec(Vector2 v)
{
    Json j = Json::object();
    j["x"] = FloatToJson(v.x);
    j["y"] = FloatToJson(v.y);
    return j;
}

// Each byte becomes a decimal number in a list, so the stored picture is several times longer as
// text than as PNG data. The space is reserved up front on the array inside the value because such
// a list can run to millions of entries.
Json ByteList(const Bytes& bytes)
{
    Json j = Json::array();
    j.get_ref<Json::array_t&>().reserve(bytes.size());
    for (uint8_t b : bytes) j.push_back(int(b));
    return j;
}

Json ToJson(const ItemEntityData& e)
{
    Json j = Json::object();
    Json ppu = Json::array();
    for (int32_t v : e.pixelPerUnit) ppu.push_back(v);
    j["pixelPerUnit"] = std::move(ppu);
    Json bake = Json::array();
    for (bool b : e.rebakeCollider) bake.push_back(b);
    j["rebakeCollider"] = std::move(bake);
    j["showBones"] = e.showBones;
    // Paired by index with the list from pictures(): entry 4 is "arm" here and &arm there.
    // Reordering one without the other would store pictures under the wrong keys with no error on
    // saving or loading.
    static const char* kKeys[9] = {"head", "upperBody", "middleBody", "lowerBody", "arm", "hand", "leg", "knee", "foot"};
    const auto pics = e.pictures();
    for (int k = 0; k < 9; ++k) j[kKeys[k]] = ByteList(*pics[size_t(k)]);
    return j;
}

// The three lists are written even when they have no entries, so a record without shapes reads
// back with three empty lists.
Json ToJson(const CollidersData& c)
{
    Json j = Json::object();
    Json polys = Json::array();
    for (const PolygonData& p : c.polygonCollider) {
        Json points = Json::array();
        for (Vector2 v : p.points) points.push_back(Vec(v));
        Json one = Json::object();
        one["points"] = std::move(points);
        polys.push_back(std::move(one));
    }
    j["polygonCollider"] = std::move(polys);
    Json circles = Json::array();
    for (const CircleData& ci : c.circleCollider) {
        Json one = Json::object();
        one["radius"] = FloatToJson(ci.radius);
        one["offset"] = Vec(ci.offset);
        circles.push_back(std::move(one));
    }
    j["circleCollider"] = std::move(circles);
    Json boxes = Json::array();
    for (const BoxData& b : c.boxCollider) {
        Json one = Json::object();
        one["size"] = Vec(b.size);
        one["offset"] = Vec(b.offset);
        boxes.push_back(std::move(one));
    }
    j["boxCollider"] = std::move(boxes);
    return j;
}

// Keys are added in the order they should have in the file. RewriteActiveSelf counts on activeSelf
// coming right after rebakeColliders when it has to insert the key. The category goes out as its
// number, which makes the enumerator values part of the file format: renumbering them would change
// the meaning of saved items.
Json ToJson(const ItemData& d)
{
    Json j = Json::object();
    j["itemName"] = d.itemName;
    j["itemDescription"] = d.itemDescription;
    j["sampleName"] = d.sampleName;
    j["category"] = int32_t(d.itemCategory);
    j["pixelsPerUnit"] = d.pixelsPerUnit;
    j["rebakeColliders"] = d.rebakeColliders;
    j["activeSelf"] = d.activeSelf;
    j["entityData"] = ToJson(d.entityData);
    j["collidersData"] = ToJson(d.collidersData);
    j["icon"] = ByteList(d.icon);
    j["texture"] = ByteList(d.texture);
    return j;
}

// ---- parsing ------------------------------------------------------------------

// Item files are mostly byte lists (whole PNG files). Read as ordinary JSON
// every byte would become a value of its own; this reader keeps a list of whole
// numbers from 0 to 255 as one block of bytes instead (a JSON "binary" value)
// and builds everything else as the usual tree. It takes standard JSON only.
class ItemParser {
public:
    // Keeps only pointers into the text, so the text must stay alive and unchanged until parsing
    // ends.
    ItemParser(std::string_view text) : p_(text.data()), begin_(text.data()), end_(text.data() + text.size()) {}

    // The text must be one value with nothing but white space around it. On failure `out` may hold
    // a partly built tree and should be dropped.
    bool Parse(Json& out, std::string& error)
    {
        SkipSpace();
        if (!Value(out, 0)) return Failed(error);
        SkipSpace();
        if (p_ != end_) {
            why_ = "unexpected text after the record";
            return Failed(error);
        }
        return true;
    }

private:
    // Value, Object and Array call each other once per nesting level, so this bounds how much
    // stack a text can use. The outermost value has depth 0; a value at depth 256 is still read
    // and one at 257 is refused.
    static constexpr int kMaxDepth = 256;

    // The position is counted from 0 and is the place where reading stopped. For {"a":1}x the
    // message starts with "at byte 7", the index of the x.
    bool Failed(std::string& error) const
    {
        error = "at byte " + std::to_string(p_ - begin_) + ": " + why_;
        return false;
    }
    // Returns false so that a caller can note the reason and give up in one statement. Only the
    // pointer is kept, hence the use of string literals as reasons.
    bool Fail(const char* why)
    {
        why_ = why;
        return false;
    }
    void SkipSpace()
    {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    // The remaining length is compared first so the view never reaches past the end. What follows
    // the word is not looked at here: in "truex" the word is taken and the caller then trips over
    // the x.
    bool Literal(const char* word, Json value, Json& out)
    {
        const size_t n = std::char_traits<char>::length(word);
        if (size_t(end_ - p_) < n || std::string_view(p_, n) != word) return Fail("not a JSON value");
        p_ += n;
        out = std::move(value);
        return true;
    }
    // Picks the reader from the first character, so callers skip white space beforehand. Whatever
    // starts no other kind of value goes to Number, which refuses it unless it begins with a digit
    // or a minus sign.
    bool Value(Json& out, int depth)
    {
        if (p_ == end_) return Fail("unexpected end of the text");
        if (depth > kMaxDepth) return Fail("nested too deeply");
        switch (*p_) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': {
                std::string str;
                if (!String(str)) return false;
                out = std::move(str);
                return true;
            }
            case 't': return Literal("true", true, out);
            case 'f': return Literal("false", false, out);
            case 'n': return Literal("null", nullptr, out);
            default: return Number(out);
        }
    }
    // Entered with p_ on the opening brace. After a comma the loop insists on another key, so a
    // trailing comma as in {"a":1,} ends with "expected a key".
    bool Object(Json& out, int depth)
    {
        ++p_;
        out = Json::object();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (p_ == end_ || *p_ != '"') return Fail("expected a key");
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return Fail("expected ':'");
            ++p_;
            SkipSpace();
            Json v;
            if (!Value(v, depth + 1)) return false;
            out[key] = std::move(v);  // a repeated key: the last one counts
            SkipSpace();
            if (p_ == end_) return Fail("unexpected end of the text");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }
    /// A byte: one to three digits making 0..255, not followed by more of a number.
    bool Byte(uint8_t& b)
    {
        // Works on a copy of the position and moves p_ only on success, so a refused element can
        // be read again from its start by Value. The loop takes up to four digits: the fourth
        // shows that the number is too long, and v cannot grow past 9999.
        const char* q = p_;
        unsigned v = 0;
        int digits = 0;
        while (q != end_ && *q >= '0' && *q <= '9' && digits < 4) {
            v = v * 10 + unsigned(*q - '0');
            ++q;
            ++digits;
        }
        // A leading zero such as 07 is turned down here because JSON does not allow it. Number
        // then takes the 0 alone, and the list reader stops at the 7.
        if (digits == 0 || digits > 3 || v > 255 || (digits > 1 && *p_ == '0')) return false;
        // Without this look ahead, 12.5 would be taken as the byte 12 and leave ".5" behind.
        // Refusing it leaves the whole number to Number.
        if (q != end_ && (*q == '.' || *q == 'e' || *q == 'E' || (*q >= '0' && *q <= '9'))) return false;
        b = uint8_t(v);
        p_ = q;
        return true;
    }
    // Tries the compact form first and falls back to an ordinary list at the first element that is
    // not a byte. The choice depends on the values alone, not on the key, so a list like [100, 50]
    // of plain settings also arrives as a binary value; AsList undoes that for the list readers.
    // An empty list becomes an ordinary array.
    bool Array(Json& out, int depth)
    {
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            out = Json::array();
            return true;
        }
        // Bytes as long as they last.
        Bytes bytes;
        for (;;) {
            uint8_t b = 0;
            const char* at = p_;
            if (!Byte(b)) {
                p_ = at;
                break;
            }
            bytes.push_back(b);
            SkipSpace();
            if (p_ != end_ && *p_ == ']') {
                ++p_;
                out = Json::binary(std::move(bytes));
                return true;
            }
            if (p_ == end_ || *p_ != ',') return Fail("expected ',' or ']'");
            ++p_;
            SkipSpace();
        }
        // Reached only where an element is due. The bytes gathered so far are carried over as
        // numbers and reading goes on from the element that did not fit: for [1, 2, 300] the array
        // starts as 1, 2 and Value then reads 300. After a trailing comma the element due is the
        // closing bracket, which Value refuses.
        out = Json::array();
        for (uint8_t b : bytes) out.push_back(int(b));
        for (;;) {
            SkipSpace();
            Json v;
            if (!Value(v, depth + 1)) return false;
            out.push_back(std::move(v));
            SkipSpace();
            if (p_ == end_) return Fail("unexpected end of the text");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }
    // Reads exactly four hex digits, the first being the highest: 00e9 gives 0xE9. The length test
    // up front is what lets the loop advance without comparing with end_ each time.
    bool Hex4(unsigned& v)
    {
        if (end_ - p_ < 4) return Fail("cut-off \\u escape");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else return Fail("bad \\u escape");
        }
        return true;
    }
    // Writes one code point as one to four bytes, six bits in each byte after the first. 0xE9
    // becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29). String has already joined or refused
    // surrogates, so the value is at most 0x10FFFF and four bytes are enough.
    static void Utf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) out += char(cp);
        else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    // Appends to `out` and does not clear it, so callers pass an empty string. Entered with p_ on
    // the opening quote and left just behind the closing one.
    bool String(std::string& out)
    {
        ++p_;  // the opening quote
        for (;;) {
            if (p_ == end_) return Fail("unterminated string");
            // The unsigned type matters: where char is signed, the bytes of a non-ASCII letter
            // would be negative and would be refused below as control characters.
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return Fail("control character in a string");
            if (c != '\\') {
                out += char(c);
                ++p_;
                continue;
            }
            ++p_;
            if (p_ == end_) return Fail("unterminated string");
            const char e = *p_++;
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        // A high surrogate means nothing alone, so the next escape must follow at
                        // once. Both characters are checked before p_ moves over them.
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail("lone high surrogate");
                        p_ += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("bad surrogate pair");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    Utf8(out, cp);
                    break;
                }
                default: return Fail("bad escape in a string");
            }
        }
    }
    // Checks the spelling against the JSON grammar before converting, because std::from_chars
    // would also take forms JSON forbids, such as "1." or ".5". `whole` stays true only without a
    // fraction or an exponent, and then the value is kept as an integer where it fits.
    bool Number(Json& out)
    {
        const char* start = p_;
        const char* q = p_;
        if (q != end_ && *q == '-') ++q;
        if (q == end_ || !(*q >= '0' && *q <= '9')) return Fail("not a JSON value");
        // A leading 0 stands alone: 01 ends after the 0, and the caller meets the 1 where it
        // expects a separator or the end.
        if (*q == '0') ++q;
        else
            while (q != end_ && *q >= '0' && *q <= '9') ++q;
        bool whole = true;
        if (q != end_ && *q == '.') {
            whole = false;
            ++q;
            if (q == end_ || !(*q >= '0' && *q <= '9')) return Fail("bad number");
            while (q != end_ && *q >= '0' && *q <= '9') ++q;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            whole = false;
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !(*q >= '0' && *q <= '9')) return Fail("bad number");
            while (q != end_ && *q >= '0' && *q <= '9') ++q;
        }
        p_ = q;
        if (whole) {
            // Negative numbers are stored signed and the others unsigned, which gives the latter
            // the full 64-bit range. The int32_t reader handles the two kinds separately for this
            // reason.
            if (*start == '-') {
                int64_t v = 0;
                auto r = std::from_chars(start, q, v);
                if (r.ec == std::errc() && r.ptr == q) {
                    out = v;
                    return true;
                }
            } else {
                uint64_t v = 0;
                auto r = std::from_chars(start, q, v);
                if (r.ec == std::errc() && r.ptr == q) {
                    out = v;
                    return true;
                }
            }
        }
        // Fractions, exponents and whole numbers too long for 64 bits.
        double d = 0;
        auto r = std::from_chars(start, q, d);
        if (r.ptr != q) return Fail("bad number");
        out = r.ec == std::errc::result_out_of_range ? (*start == '-' ? -HUGE_VAL : HUGE_VAL) : d;
        return true;
    }

    // The next unread character. The text need not end in a zero, so reading is bounded by end_
    // and not by a terminator.
    const char* p_;
    const char* begin_;
    const char* end_;
    const char* why_ = "";
};

bool ParseItemJson(std::string_view text, Json& out, std::string& error) { return ItemParser(text).Parse(out, error); }

/// A list as ordinary values, also when the parser kept it as bytes.
const Json& AsList(const Json& j, Json& scratch)
{
    // The result refers either to `j` or to `scratch`, so the caller must keep both alive for as
    // long as it uses the list.
    if (!j.is_binary()) return j;
    scratch = Json::array();
    for (uint8_t b : j.get_binary()) scratch.push_back(int(b));
    return scratch;
}

// ---- reading ------------------------------------------------------------------

/// Puts a key or an index in front of a nested message, making one dotted path:
/// "collidersData.boxCollider[0].size.x: expected a number".
std::string Prefixed(const std::string& where, const std::string& error)
{
    // Decides whether `error` already starts with a path by looking at the first colon, space or
    // bracket in it. In "expected a number" that is a space, so x gives "x: expected a number";
    // there it is a colon, so size gives "size.x: expected a number". An index is attached without
    // a dot. New reader messages therefore need a space before any colon or bracket, or their
    // first word would pass for a key.
    if (error.empty()) return where;
    if (error.front() == '[') return where + error;
    const size_t mark = error.find_first_of(": [");
    const bool path = mark != std::string::npos && mark > 0 && error[mark] != ' ';
    return where + (path ? "." : ": ") + error;
}

/// Each reader reports what it expected; the caller puts the key in front.
bool Read(const Json& j, std::string& out, std::string& error)
{
    // The comma expression sets the message first and then returns false; the readers below use
    // the same form.
    if (!j.is_string()) return error = "expected a string", false;
    out = j.get<std::string>();
    return true;
}
bool Read(const Json& j, bool& out, std::string& error)
{
    // The numbers 0 and 1 are not accepted in place of false and true.
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
    return true;
}
bool Read(const Json& j, int32_t& out, std::string& error)
{
    // Tested before the signed case because is_number_integer also holds for unsigned values. A
    // number above the int64_t range read as signed could turn negative and slip past the upper
    // limit.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int32_t>::max())) return error = "whole number out of range", false;
        out = int32_t(v);
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return error = "whole number out of range", false;
        out = int32_t(v);
        return true;
    }
    // A whole number written with a fraction part (100.0) reads as that number.
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // The checks come before the cast because converting a double outside the range of int32_t
        // is undefined. 100.5 differs from its floor and ends as "expected a whole number".
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= double(std::numeric_limits<int32_t>::max())) {
            out = int32_t(v);
            return true;
        }
    }
    return error = "expected a whole number", false;
}
bool Read(const Json& j, float& out, std::string& error)
{
    if (!j.is_number()) return error = "expected a number", false;
    const float v = float(j.get<double>());
    // A number such as 1e39 fits a double but not a float and is infinite after the narrowing.
    // Refusing it keeps infinities out of sizes, offsets and corner points.
    if (!std::isfinite(v)) return error = "number out of range", false;
    out = v;
    return true;
}
// Reads the number into a plain integer and checks it before the cast, so the record never holds a
// value outside the enumeration's range. Cloth is the upper limit: an enumerator added after it is
// refused until this limit moves.
bool Read(const Json& j, category& out, std::string& error)
{
    int32_t v = 0;
    if (!Read(j, v, error)) return false;
    if (v < 0 || v > int32_t(category::Cloth)) return error = "unknown category " + std::to_string(v), false;
    out = category(v);
    return true;
}
bool Read(const Json& j, Vector2& out, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    // Starts from the default so that {"x": 2} leaves y at its default and not at an earlier
    // value. An empty object is accepted too.
    out = {};
    for (auto [key, target] : {std::pair<const char*, float*>{"x", &out.x}, {"y", &out.y}}) {
        auto it = j.find(key);
        if (it != j.end() && !Read(*it, *target, error)) return error = Prefixed(key, error), false;
    }
    return true;
}
// Pictures normally arrive as a binary value and are copied in one go. The loop serves empty lists
// and lists the parser could not keep as bytes, where it finds the element to blame: [1, 2, 300]
// gives "[2]: expected a byte (0 to 255)".
bool Read(const Json& j, Bytes& out, std::string& error)
{
    if (j.is_binary()) {
        out.assign(j.get_binary().begin(), j.get_binary().end());
        return true;
    }
    if (!j.is_array()) return error = "expected a list of bytes", false;
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 255)
            return error = "[" + std::to_string(i) + "]: expected a byte (0 to 255)", false;
        out.push_back(uint8_t(e.get<int64_t>()));
    }
    return true;
}
// These declarations must stand above the templates that call Read. Functions in an unnamed
// namespace are not found through their argument types, so a template sees only the overloads
// declared before it.
template <class T> bool ReadList(const Json& j, std::vector<T>& out, std::string& error);
bool Read(const Json& j, PolygonData& out, std::string& error);
bool Read(const Json& j, CircleData& out, std::string& error);
bool Read(const Json& j, BoxData& out, std::string& error);
bool Read(const Json& j, std::vector<int32_t>& out, std::string& error) { return ReadList(j, out, error); }
bool Read(const Json& list, std::vector<bool>& out, std::string& error)
{
    Json scratch;
    // A list of 0 and 1 reaches this point as bytes. Unpacking it first lets the error name the
    // element, "[0]: expected true or false", where it would otherwise say "expected a list".
    const Json& j = AsList(list, scratch);
    if (!j.is_array()) return error = "expected a list", false;
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        bool b = false;
        if (!Read(j[i], b, error)) return error = Prefixed("[" + std::to_string(i) + "]", error), false;
        out.push_back(b);
    }
    return true;
}
// Plain functions win over templates in overload resolution, so Bytes keeps its own reader above
// and only lists of other element types come here.
template <class T> bool Read(const Json& j, std::vector<T>& out, std::string& error) { return ReadList(j, out, error); }
template <class T> bool ReadList(const Json& list, std::vector<T>& out, std::string& error)
{
    Json scratch;
    const Json& j = AsList(list, scratch);
    if (!j.is_array()) return error = "expected a list", false;
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // A fresh element each time, so keys missing from one entry take the defaults and not the
        // values of the entry before.
        T v{};
        if (!Read(j[i], v, error)) return error = Prefixed("[" + std::to_string(i) + "]", error), false;
        out.push_back(std::move(v));
    }
    return true;
}

bool Read(const Json& j, ItemEntityData& e, std::string& error);
bool Read(const Json& j, CollidersData& c, std::string& error);

/// Reads the keys an object has; a missing key leaves its target as it was.
struct Keys {
    const Json& obj;
    std::string& error;
    // A key that is present with the value null does not count as missing: it goes to its reader,
    // which refuses it. Callers check that `obj` is an object before they build this.
    template <class T> bool operator()(const char* key, T& target)
    {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (Read(*it, target, error)) return true;
        error = Prefixed(key, error);
        return false;
    }
};

bool Read(const Json& j, PolygonData& out, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    return Keys{j, error}("points", out.points);
}
bool Read(const Json& j, CircleData& out, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    Keys k{j, error};
    return k("radius", out.radius) && k("offset", out.offset);
}
bool Read(const Json& j, BoxData& out, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    Keys k{j, error};
    return k("size", out.size) && k("offset", out.offset);
}
bool Read(const Json& j, ItemEntityData& e, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    Keys k{j, error};
    // The && chain stops at the first failure, so the message names the first bad key in the order
    // given here, which need not be the first one in the file.
    return k("pixelPerUnit", e.pixelPerUnit) && k("rebakeCollider", e.rebakeCollider) && k("showBones", e.showBones) &&
           k("head", e.head) && k("upperBody", e.upperBody) && k("middleBody", e.middleBody) && k("lowerBody", e.lowerBody) &&
           k("arm", e.arm) && k("hand", e.hand) && k("leg", e.leg) && k("knee", e.knee) && k("foot", e.foot);
}
bool Read(const Json& j, CollidersData& c, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    Keys k{j, error};
    return k("polygonCollider", c.polygonCollider) && k("circleCollider", c.circleCollider) && k("boxCollider", c.boxCollider);
}
// The names must match those in ToJson. A misspelt one would not be reported, since it looks like
// a missing key and the field just keeps its default.
bool Read(const Json& j, ItemData& d, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    Keys k{j, error};
    return k("itemName", d.itemName) && k("itemDescription", d.itemDescription) && k("sampleName", d.sampleName) &&
           k("category", d.itemCategory) && k("pixelsPerUnit", d.pixelsPerUnit) && k("rebakeColliders", d.rebakeColliders) &&
           k("activeSelf", d.activeSelf) && k("entityData", d.entityData) && k("collidersData", d.collidersData) &&
           k("icon", d.icon) && k("texture", d.texture);
}

}  // namespace

std::string ItemToText(const ItemData& data) { return DumpJson(ToJson(data)); }

bool ItemFromText(std::string_view text, ItemData& out, std::string& error)
{
    // Cleared first and filled only once both stages have succeeded, so after a failure the caller
    // holds a default record and not half of a damaged one.
    out = ItemData{};
    Json j;
    if (!ParseItemJson(text, j, error)) return false;
    ItemData d;
    if (!Read(j, d, error)) return false;
    out = std::move(d);
    return true;
}

namespace ItemSaving {

std::string path() { return DataFolder() + "/Custom Items/"; }
std::string tempPath() { return TemporaryFolder() + "/Custom Items/"; }

// Gives "a/b/Lamp.item" for the folder "a/b", with or without its closing slash. The limit of 250
// leaves room for the five characters of ".item" within the usual 255 bytes, and it counts bytes,
// so an accented letter in UTF-8 uses two or more. Callers must test for the empty result before
// using it as a path.
std::string FileFor(const std::string& folder, std::string_view name)
{
    if (!name.empty() && !IsSafeName(name)) return "";
    // The name plus ".item" must still be a file name the system takes.
    if (name.size() > 250) return "";
    std::string f = folder;
    if (!f.empty() && f.back() != '/') f += '/';
    return f + std::string(name) + ".item";
}

std::vector<std::string> ListItemFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const std::string& name : Files::ListFiles(folder, ".item")) files.push_back(Files::Join(folder, name));
    return files;
}

bool ReadItemFile(const std::string& file, ItemData& out, std::string& error)
{
    out = ItemData{};
    // The size is checked before loading, so an oversized file costs no memory. A negative size is
    // how a missing file shows itself.
    const int64_t size = Files::FileSize(file);
    if (size < 0) return error = "no such file", false;
    if (size > kMaxItemFileBytes) return error = "file too large (" + std::to_string(size) + " bytes)", false;
    std::string text;
    if (!Files::ReadText(file, text)) return error = "cannot be read", false;
    return ItemFromText(text, out, error);
}

bool WriteItemFile(const std::string& file, const ItemData& data)
{
    // Everything before the last slash is the folder to create; a bare file name has none and
    // skips that step. If the folder cannot be made, nothing is written.
    const size_t slash = file.find_last_of('/');
    if (slash != std::string::npos && !Files::CreateFolder(file.substr(0, slash))) return false;
    return Files::WriteText(file, ItemToText(data));
}

// Edits the parsed tree and does not go through ItemData, because that would drop keys the record
// does not know. An activeSelf that is not a boolean is simply replaced.
bool RewriteActiveSelf(const std::string& file, bool value)
{
    Json j;
    std::string error;
    // A file can parse well and still not be an object, for example a list. The error is empty
    // then, and the log line supplies its own reason.
    if (!ReadJsonFile(file, j, error) || !j.is_object()) {
        Log::Warning("Custom item " + file + " is not changed: " + (error.empty() ? "not an item record" : error));
        return false;
    }
    // A file that already says so is left untouched.
    if (auto it = j.find("activeSelf"); it != j.end() && it->is_boolean() && it->get<bool>() == value) return true;
    // Only the one key changes; a file without it gets it where it belongs.
    if (j.contains("activeSelf")) j["activeSelf"] = value;
    else {
        // Assigning a new key to the existing object would put it at the end, so the object is
        // rebuilt with activeSelf right after rebakeColliders. If that key is absent too,
        // activeSelf goes last.
        Json ordered = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            ordered[it.key()] = it.value();
            if (it.key() == "rebakeColliders") ordered["activeSelf"] = value;
        }
        if (!ordered.contains("activeSelf")) ordered["activeSelf"] = value;
        j = std::move(ordered);
    }
    return WriteJsonFile(file, j);
}

}  // namespace ItemSaving

}  // namespace plinthar
