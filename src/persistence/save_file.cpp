/*
 * Turns a SaveData record into JSON text and back, and stores that text under the data folder.
 * Both directions are driven by the record's static Fields function, which hands a callback a key,
 * a member pointer and an optional encoding tag; the ToJson and FromJson overloads then pick the
 * conversion by type and recurse through lists and nested AndroidData. A new field type therefore
 * needs an overload in both sets. Reading stops at the first failure, with the message gaining a
 * key or index at each level on the way out, and the caller gets an empty record.
 */
#include "persistence/save_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/services/files.h"
#include "platform/services/json.h"

namespace plinthar {

namespace {

// ---- writing ------------------------------------------------------------------

Json ToJson(const std::string& v) { return v; }
Json ToJson(bool v) { return v; }
Json ToJson(int32_t v) { return v; }
Json ToJson(float v) { return FloatToJson(v); }
// The file holds the enumerator's number, so renumbering SicknessType would change the meaning of
// existing saves.
Json ToJson(SicknessType v) { return int32_t(v); }
Json ToJson(const Vector3& v)
{
    Json j = Json::object();
    j["x"] = FloatToJson(v.x);
    j["y"] = FloatToJson(v.y);
    j["z"] = FloatToJson(v.z);
    return j;
}
Json ToJson(const Color& c)
{
    Json j = Json::object();
    j["r"] = FloatToJson(c.r);
    j["g"] = FloatToJson(c.g);
    j["b"] = FloatToJson(c.b);
    j["a"] = FloatToJson(c.a);
    return j;
}
Json ToJson(const SpriteRef& s)
{
    Json j = Json::object();
    j["instanceID"] = s.instanceID;
    return j;
}
// Declared ahead of the list template, which must see it to write a list of persons; the body
// comes after RecordToJson, which it needs.
Json ToJson(const AndroidData& a);
template <class E> Json ToJson(const std::vector<E>& list)
{
    Json j = Json::array();
    for (const auto& e : list) j.push_back(ToJson(E(e)));  // E(e): vector<bool> hands out proxies
    return j;
}
// Writes whole numbers as true or false: 0, 2, 1 becomes false, true, true. The 2 comes back as 1.
Json ToJson(const std::vector<int32_t>& list, AsBools)
{
    Json j = Json::array();
    for (int32_t e : list) j.push_back(e != 0);
    return j;
}
template <class R> Json RecordToJson(const R& record)
{
    Json j = Json::object();
    // A field without an encoding leaves the pack empty and calls ToJson with the value alone; one
    // tagged AsBools reaches the overload that takes the tag.
    R::Fields([&](const char* key, auto member, auto... encoding) { j[key] = ToJson(record.*member, encoding...); });
    return j;
}
Json ToJson(const AndroidData& a) { return RecordToJson(a); }

// ---- reading ------------------------------------------------------------------

/// Reads one value; on failure sets `error` to what was expected (the caller adds where).
bool FromJson(const Json& j, std::string& out, std::string& error)
{
    if (!j.is_string()) return error = "expected a string", false;
    out = j.get<std::string>();
    return true;
}
bool FromJson(const Json& j, bool& out, std::string& error)
{
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
    return true;
}
bool FromJson(const Json& j, int32_t& out, std::string& error)
{
    // Unsigned values are tested first, at full width: read as int64_t, 18446744073709551615 would
    // wrap to -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int32_t>::max())) return error = "whole number out of range", false;
        out = int32_t(v);
        return true;
    }
    // A number held as floating point is refused even when it has no fraction, such as 3.0.
    if (!j.is_number_integer()) return error = "expected a whole number", false;
    const int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return error = "whole number out of range", false;
    out = int32_t(v);
    return true;
}
bool FromJson(const Json& j, float& out, std::string& error)
{
    if (!j.is_number()) return error = "expected a number", false;
    // Anything that rounds to a finite float reads (the largest float is written
    // in its shortest form, which lies a hair above it as a double).
    const float v = float(j.get<double>());
    // 1e39 becomes infinity as a float and is refused here, before it can reach the record.
    if (!std::isfinite(v)) return error = "number out of range", false;
    out = v;
    return true;
}
bool FromJson(const Json& j, SicknessType& out, std::string& error)
{
    int32_t v = 0;
    if (!FromJson(j, v, error)) return false;
    // Checked before the cast, so a number outside None to Zombie never becomes a SicknessType. An
    // enumerator added beyond either end is refused until these bounds move.
    if (v < int32_t(SicknessType::None) || v > int32_t(SicknessType::Zombie)) return error = "unknown sickness " + std::to_string(v), false;
    out = SicknessType(v);
    return true;
}
/// An object's float members; a missing member reads as 0.
bool Members(const Json& j, std::initializer_list<std::pair<const char*, float*>> members, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    for (const auto& [name, target] : members) {
        *target = 0;
        auto it = j.find(name);
        if (it == j.end()) continue;
        if (!FromJson(*it, *target, error)) return error = std::string(name) + ": " + error, false;
    }
    return true;
}
bool FromJson(const Json& j, Vector3& v, std::string& error) { return Members(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, error); }
bool FromJson(const Json& j, Color& c, std::string& error) { return Members(j, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}, error); }
bool FromJson(const Json& j, SpriteRef& s, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    s.instanceID = 0;
    auto it = j.find("instanceID");
    if (it != j.end() && !FromJson(*it, s.instanceID, error)) return error = "instanceID: " + error, false;
    return true;
}
bool FromJson(const Json& j, AndroidData& a, std::string& error);
template <class E> bool FromJson(const Json& j, std::vector<E>& list, std::string& error)
{
    if (!j.is_array()) return error = "expected a list", false;
    list.clear();
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // Each element is read into a local first, because a vector<bool> has no bool that
        // FromJson could take by reference.
        E e{};
        // An index directly before another index gets no colon: "[0]: expected a number" inside
        // element 2 becomes "[2][0]: expected a number".
        if (!FromJson(j[i], e, error)) return error = "[" + std::to_string(i) + "]" + (error[0] == '[' ? "" : ": ") + error, false;
        list.push_back(std::move(e));
    }
    return true;
}
bool FromJson(const Json& j, std::vector<int32_t>& list, AsBools, std::string& error)
{
    std::vector<bool> bools;
    if (!FromJson(j, bools, error)) return false;
    list.assign(bools.begin(), bools.end());
    return true;
}
/// Reads the keys of `record` that `j` holds; `seen` receives their names.
template <class R, class Seen> bool RecordFromJson(const Json& j, R& record, Seen* seen, std::string& error)
{
    if (!j.is_object()) return error = "expected an object", false;
    bool ok = true;
    R::Fields([&](const char* key, auto member, auto... encoding) {
        // Fields cannot be stopped midway, so after a failure the remaining calls do nothing and
        // the first error is kept.
        if (!ok) return;
        auto it = j.find(key);
        if (it == j.end()) return;
        std::string why;
        if (!FromJson(*it, record.*member, encoding..., why)) {
            error = std::string(key) + (why[0] == '[' ? "" : ": ") + why;
            ok = false;
            return;
        }
        // A key counts as seen only once its value has been read. Persons pass void for Seen,
        // which drops this line at compile time, so their missing keys go unrecorded.
        if constexpr (!std::is_same_v<Seen, void>) seen->insert(key);
    });
    return ok;
}
bool FromJson(const Json& j, AndroidData& a, std::string& error) { return RecordFromJson<AndroidData, void>(j, a, nullptr, error); }

}  // namespace

std::string SavesFolder() { return Files::Join(DataFolder(), "Saves"); }

std::string SaveFilePath(std::string_view name)
{
    // The name becomes both a folder and a file name, so it is checked before any join. Callers
    // have to test for the empty path.
    if (!IsSafeName(name)) return {};
    return Files::Join(Files::Join(SavesFolder(), name), std::string(name) + ".save");
}

std::string SaveIconPath(std::string_view name)
{
    if (!IsSafeName(name)) return {};
    return Files::Join(Files::Join(SavesFolder(), name), "icon.png");
}

std::string CampaignSavePath() { return Files::Join(DataFolder(), "campaign_last.save"); }

std::string SaveToText(const SaveData& data) { return DumpJson(RecordToJson(data)); }

bool SaveFromText(std::string_view text, SaveData& out, std::string& error)
{
    // Cleared before parsing, so the early returns below leave it empty; `text` must not view a
    // string inside `out`.
    out = SaveData{};
    Json j;
    std::string why;
    if (!ParseJson(text, j, why)) {
        error = "not a save file: " + why;
        return false;
    }
    if (!j.is_object()) {
        error = "not a save file: expected one JSON object";
        return false;
    }
    // Fields are stored as they are read, so a failure at a late key leaves earlier ones filled
    // in; the reset discards them along with `present`.
    if (!RecordFromJson(j, out, &out.present, error)) {
        out = SaveData{};
        return false;
    }
    return true;
}

bool WriteSaveFile(const std::string& path, const SaveData& data)
{
    // For "a/b/c.save" the folder is "a/b"; a path without a slash has no folder to create.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !Files::CreateFolder(path.substr(0, slash))) return false;
    return Files::WriteText(path, SaveToText(data));
}

bool ReadSaveFile(const std::string& path, SaveData& out, std::string& error)
{
    std::string text;
    if (!Files::ReadText(path, text)) {
        // SaveFromText does not run on this path, so the record has to be emptied here to match
        // its failures.
        out = SaveData{};
        error = path + ": cannot be read";
        return false;
    }
    if (!SaveFromText(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace plinthar
