/*
 * Converts field values between memory and JSON, driven by the codec the type registry holds for
 * each field. ReadFields finds the field for a key and passes its address to ReadValue, which
 * checks the JSON, stores it and recurses for lists and records; WriteFields and WriteValue mirror
 * that path. A failure returns false, and the field name or list index is put before the message
 * on the way out. Values are stored as they are read, so a failed read leaves the earlier ones in
 * place. References go through functions the caller supplies.
 */
#include "platform/core/parse.h"
#include "platform/core/type_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace plinthar {

namespace {
// Number of NaNsAsText objects alive. It is a count rather than a flag, so closing an inner scope
// leaves the outer one in force.
int g_nanScopes = 0;
// Running total that is never reset; a scope subtracts the value it saw on opening. One opened at
// 3 reports 2 when the total is 5, NaNs written in inner scopes included.
int g_nansWritten = 0;
}  // namespace

NaNsAsText::NaNsAsText() : start_(g_nansWritten) { ++g_nanScopes; }
NaNsAsText::~NaNsAsText() { --g_nanScopes; }
int NaNsAsText::count() const { return g_nansWritten - start_; }

// Goes through the shortest text instead of widening the float: 0.1f becomes the text 0.1 and then
// the double 0.1, where a plain cast would be written as 0.10000000149011612. The cast is only the
// fallback for text that does not parse.
Json FloatToJson(float f)
{
    // JSON has no NaN or infinity: an endless value (an unbreakable joint) is kept
    // as the largest float so it stays endless when read back.
    if (std::isnan(f)) {
        // The text form does not load again, because ReadValue takes only numbers for a float.
        // Output meant to be read back must be written with no scope open.
        if (g_nanScopes == 0) return 0.0;
        ++g_nansWritten;
        return "NaN";
    }
    if (std::isinf(f)) return f > 0 ? double(std::numeric_limits<float>::max()) : -double(std::numeric_limits<float>::max());
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return ParseDouble(std::string_view(buf, size_t(res.ptr - buf))).value_or(double(f));
}

namespace {

/// A JSON number as a float. Beyond the float range it is the largest float of
/// its sign (which is how an endless value is written), never an undefined cast.
float ToFloat(const Json& j)
{
    double d = j.get<double>();
    const double m = std::numeric_limits<float>::max();
    // Only NaN differs from itself. It is caught here because both comparisons below are false for
    // it and would let it through.
    if (d != d) return 0;
    return float(d < -m ? -m : d > m ? m : d);
}

/// Whether an enum field may hold `v`: one of its named values, or a
/// combination of the non-negative ones (flag sets).
bool EnumAllows(const EnumInfo* e, int64_t v)
{
    if (!e || e->values.empty()) return true;
    uint64_t bits = 0;
    for (const auto& [name, value] : e->values) {
        if (value == v) return true;
        if (value >= 0) bits |= uint64_t(value);
    }
    // Every bit must belong to a named value. With values 1, 2 and 4 the mask is 7: 5 passes, 8
    // has a bit left over and fails. Zero passes even when it has no name; a negative number
    // passes only by the exact match above.
    return v >= 0 && (uint64_t(v) & ~bits) == 0;
}

// Elements past the end of a shorter array are left untouched in `out`, so a caller with min < max
// must preset them. Callers read into a local array, which keeps the field unchanged when a later
// element is bad.
bool ReadNumbers(const Json& j, float* out, size_t min, size_t max, std::string& error)
{
    if (!j.is_array() || j.size() < min || j.size() > max) {
        error = "expected an array of " + std::to_string(min) + (min == max ? "" : ".." + std::to_string(max)) + " numbers";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            error = "expected numbers in the array";
            return false;
        }
        out[i] = ToFloat(j[i]);
    }
    return true;
}

// Returns -1 for a character that is not a hex digit; the caller must test for it before combining
// digits.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// `addr` must point at a value of the codec's own C++ type, since the casts below are unchecked.
// Plain values are stored only after their checks pass; lists and records are filled in place and
// can be left part done.
bool ReadValue(void* addr, const ValueCodec& codec, const Json& j, const RefResolver& refs, std::string& error)
{
    switch (codec.kind) {
    case FieldKind::Bool:
        if (!j.is_boolean()) { error = "expected true or false"; return false; }
        *static_cast<bool*>(addr) = j.get<bool>();
        return true;
    case FieldKind::Int: {
        // 2.0 is a whole number; the double is range-checked before it is cast.
        const bool whole = j.is_number_integer() ||
                           (j.is_number_float() && std::fabs(j.get<double>()) < 9.2e18 && j.get<double>() == std::trunc(j.get<double>()));
        // The 9.2e18 limit lies just under 2^63 (about 9.223e18), so the later cast to int64_t is
        // defined. 2.5 fails the comparison with its truncated value.
        if (!whole) {
            error = "expected a whole number";
            return false;
        }
        // An unsigned number above INT64_MAX would turn negative as int64_t and could land inside
        // a signed field's range, so it is flagged before conversion. For a uint8_t field the
        // range is 0 to 255: 255 is stored, 256 is refused.
        bool tooBig = j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX);
        int64_t v = tooBig ? INT64_MAX : j.is_number_integer() ? j.get<int64_t>() : int64_t(j.get<double>());
        if (tooBig || v < codec.intMin || v > codec.intMax) {
            error = "whole number " + j.dump() + " is out of range (" + std::to_string(codec.intMin) + " to " +
                    std::to_string(codec.intMax) + ")";
            return false;
        }
        codec.setInt(addr, v);
        return true;
    }
    case FieldKind::Float:
        if (!j.is_number()) { error = "expected a number"; return false; }
        *static_cast<float*>(addr) = ToFloat(j);
        return true;
    case FieldKind::Double:
        if (!j.is_number()) { error = "expected a number"; return false; }
        *static_cast<double*>(addr) = j.get<double>();
        return true;
    case FieldKind::String:
        if (!j.is_string()) { error = "expected a string"; return false; }
        *static_cast<std::string*>(addr) = j.get<std::string>();
        return true;
    case FieldKind::Enum: {
        // Null when the enumeration is not registered; numbers are then accepted unchecked and
        // names are refused.
        const EnumInfo* e = Registry::FindEnum(codec.enumType);
        if (j.is_number_integer()) {
            // A number too large for int64_t is read as -1, which an enumeration may really name,
            // so the size is tested again below to refuse it.
            int64_t v = j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX) ? -1 : j.get<int64_t>();
            if (!EnumAllows(e, v) || (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX))) {
                error = j.dump() + " is not a value of " + (e ? e->name : std::string("the enum"));
                return false;
            }
            codec.setInt(addr, v);
            return true;
        }
        if (j.is_string() && e) {
            if (const int64_t* v = e->Find(j.get<std::string>())) {
                codec.setInt(addr, *v);
                return true;
            }
            error = "\"" + j.get<std::string>() + "\" is not a value of " + e->name;
            return false;
        }
        error = "expected a name or number";
        return false;
    }
    case FieldKind::Vector2: {
        float v[2];
        if (!ReadNumbers(j, v, 2, 2, error)) return false;
        *static_cast<Vector2*>(addr) = {v[0], v[1]};
        return true;
    }
    case FieldKind::Vector3: {
        // z stays 0 when the array has only two numbers.
        float v[3] = {0, 0, 0};
        if (!ReadNumbers(j, v, 2, 3, error)) return false;
        *static_cast<Vector3*>(addr) = {v[0], v[1], v[2]};
        return true;
    }
    case FieldKind::Color: {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if (!s.empty() && s[0] == '#') s.erase(0, 1);
            if (s.size() != 6 && s.size() != 8) { error = "expected \"#RRGGBB\" or \"#RRGGBBAA\""; return false; }
            // Alpha stays 255 for the six-digit form: "#FF8000" gives 255, 128, 0, 255.
            int b[4] = {0, 0, 0, 255};
            for (size_t i = 0; i < s.size() / 2; ++i) {
                int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
                if (hi < 0 || lo < 0) { error = "bad hex colour"; return false; }
                b[i] = hi * 16 + lo;
            }
            *static_cast<Color*>(addr) = Color::Bytes(b[0], b[1], b[2], b[3]);
            return true;
        }
        // Three numbers leave alpha at 1.
        float v[4] = {1, 1, 1, 1};
        if (!ReadNumbers(j, v, 3, 4, error)) return false;
        *static_cast<Color*>(addr) = {v[0], v[1], v[2], v[3]};
        return true;
    }
    case FieldKind::Rect: {
        float v[4];
        if (!ReadNumbers(j, v, 4, 4, error)) return false;
        *static_cast<Rect*>(addr) = {v[0], v[1], v[2], v[3]};
        return true;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        if (j.is_null()) {
            codec.refClear(addr);
            return true;
        }
        GameObject* target = nullptr;
        // Null was handled above, so clearing a reference works even without a resolver.
        if (!refs) { error = "references cannot be set here"; return false; }
        if (!refs(j, target, error)) return false;
        // False means the field ended up empty. For an object reference the resolver accepted the
        // value without a target, which is allowed. For a component reference it is an error, and
        // the codec has already emptied the field by then.
        if (!codec.refSetFromObject(addr, target)) {
            if (codec.kind == FieldKind::ComponentRef) {
                error = "the referenced object has no component of the field's type";
                return false;
            }
        }
        return true;
    }
    case FieldKind::Resource: {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            codec.resSet(addr, nullptr);
            return true;
        }
        if (!j.is_string()) { error = "expected a resource path"; return false; }
        std::string path = j.get<std::string>();
        // The field keeps its old resource when nothing is found.
        auto res = Resources::Load(codec.resourceType, path);
        if (!res) { error = "resource \"" + path + "\" not found"; return false; }
        codec.resSet(addr, std::move(res));
        return true;
    }
    case FieldKind::List: {
        if (!j.is_array()) { error = "expected an array"; return false; }
        // Resizing first gives each element an address to read into. Elements already there are
        // read over rather than rebuilt, so a record in the list keeps the fields its JSON leaves
        // out.
        codec.listResize(addr, j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ReadValue(codec.listAt(addr, i), *codec.element, j[i], refs, error)) {
                // Nested errors read from the outside in, as in: field "points": [2]: field "x":
                // expected a number.
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
        return true;
    }
    case FieldKind::Struct: {
        // Looked up at each use, so a record type may be registered after the type whose field
        // holds it.
        const TypeInfo* t = codec.structInfo();
        if (!t) { error = "record type is not registered"; return false; }
        if (!j.is_object()) { error = "expected an object"; return false; }
        // The empty list replaces the default skipping of "type", so inside a record that key must
        // be a real field.
        return ReadFields(addr, *t, j, refs, error, {});
    }
    }
    error = "unsupported field";
    return false;
}

Json WriteValue(const void* addr, const ValueCodec& codec, const RefWriter& refs)
{
    switch (codec.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(addr);
    case FieldKind::Int: return codec.getInt(addr);
    case FieldKind::Float: return FloatToJson(*static_cast<const float*>(addr));
    case FieldKind::Double: return *static_cast<const double*>(addr);
    case FieldKind::String: return *static_cast<const std::string*>(addr);
    // Written as the number, so this works without a registered enumeration and renaming a value
    // does not affect it.
    case FieldKind::Enum: return codec.getInt(addr);
    case FieldKind::Vector2: {
        auto v = *static_cast<const Vector2*>(addr);
        return Json::array({FloatToJson(v.x), FloatToJson(v.y)});
    }
    case FieldKind::Vector3: {
        auto v = *static_cast<const Vector3*>(addr);
        return Json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
    }
    case FieldKind::Color: {
        auto c = *static_cast<const Color*>(addr);
        return Json::array({FloatToJson(c.r), FloatToJson(c.g), FloatToJson(c.b), FloatToJson(c.a)});
    }
    case FieldKind::Rect: {
        auto r = *static_cast<const Rect*>(addr);
        return Json::array({FloatToJson(r.x), FloatToJson(r.y), FloatToJson(r.width), FloatToJson(r.height)});
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        const Object* o = codec.refGet(addr);
        // Null is written without asking the writer; ReadValue clears the field when it meets it.
        if (!o) return nullptr;
        return refs ? refs(o) : DefaultRefWriter(o);
    }
    case FieldKind::Resource: {
        const Resource* r = codec.resGet(addr);
        return r ? Json(r->path) : Json(nullptr);
    }
    case FieldKind::List: {
        Json arr = Json::array();
        // listAt takes a mutable pointer, but the elements are only read here.
        void* mut = const_cast<void*>(addr);
        size_t n = codec.listSize(addr);
        for (size_t i = 0; i < n; ++i) arr.push_back(WriteValue(codec.listAt(mut, i), *codec.element, refs));
        return arr;
    }
    case FieldKind::Struct: {
        const TypeInfo* t = codec.structInfo();
        // An unregistered record gives an empty object here, where ReadValue reports an error.
        return t ? WriteFields(const_cast<void*>(addr), *t, refs) : Json::object();
    }
    }
    return nullptr;
}

// For a component type, `owner` must have been converted to Component* before it became void*,
// because the field's address function casts it back to exactly that. For a record it is the
// record itself.
Json WriteFields(void* owner, const TypeInfo& type, const RefWriter& refs)
{
    Json out = Json::object();
    // Json keeps insertion order, so the keys come out in the order of type.fields.
    for (const auto& f : type.fields) out[f.name] = WriteValue(f.address(owner), *f.codec, refs);
    return out;
}

bool ReadFields(void* owner, const TypeInfo& type, const Json& obj, const RefResolver& refs, std::string& error,
                std::initializer_list<const char*> skipKeys)
{
    if (!obj.is_object()) {
        error = "expected an object";
        return false;
    }
    // Walks the JSON rather than the type, so a field missing from it keeps its current value and
    // is no error.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool skip = false;
        for (const char* k : skipKeys)
            if (it.key() == k) skip = true;
        if (skip) continue;
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            error = "field \"" + it.key() + "\": " + type.name + " has no such field";
            return false;
        }
        std::string e;
        if (!ReadValue(f->address(owner), *f->codec, it.value(), refs, e)) {
            error = "field \"" + it.key() + "\": " + e;
            return false;
        }
    }
    return true;
}

Json DefaultRefWriter(const Object* target)
{
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    // A component, a Transform included, is written as the object it sits on.
    if (!go) {
        if (auto* c = dynamic_cast<const Component*>(target)) go = &c->gameObject();
    }
    if (!go) return nullptr;
    // Only the root of a template goes by name; a child inside one is written by its path.
    if (go->IsTemplate() && !go->transform().parent()) return Json{{"template", go->name}};
    return Json{{"path", go->transform().GetPath()}};
}

}  // namespace plinthar
