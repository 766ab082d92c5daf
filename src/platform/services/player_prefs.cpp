/*
 * Keeps the preferences in one process-wide map and stores them as a JSON object with the sections
 * "ints", "floats" and "strings". Reads, sets and deletes go through Loaded, which fills the map
 * on first use and again when the data folder has changed. Changes only mark the store dirty; Save
 * does the writing. Save, Reload and HasUnsavedChanges work on S directly and so never start a
 * load.
 */
#include "platform/services/player_prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <variant>

#include "platform/core/log.h"
#include "platform/services/files.h"
#include "platform/services/json.h"

namespace plinthar {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    // std::less<> lets find and count take a string_view without building a string for each
    // lookup.
    std::map<std::string, Value, std::less<>> values;
    // Save writes back here, even when DataFolder already names another folder.
    std::string loadedFrom;  // data folder the values were read from
    bool loaded = false;
    bool dirty = false;
};

Store& S()
{
    static Store s;
    return s;
}

void KeepDamagedFile(const std::string& path, const std::string& why)
{
    std::string aside = path + ".damaged";
    // An earlier damaged copy is removed first because rename does not replace an existing file on
    // every platform. Only the latest copy is kept.
    std::remove(aside.c_str());
    std::rename(path.c_str(), aside.c_str());
    Log::Warning("Stored preferences were damaged (" + why + "); kept as " + aside + ", starting with defaults");
}

int ClampToInt(const Json& v)
{
    // Unsigned values go first: 18446744073709551615 read as a signed 64-bit number would turn
    // into -1, while here it gives 2147483647.
    if (v.is_number_unsigned())
        return int(std::min<uint64_t>(v.get<uint64_t>(), uint64_t(std::numeric_limits<int>::max())));
    return int(std::clamp<int64_t>(v.get<int64_t>(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float ClampToFloat(double d)
{
    const double m = std::numeric_limits<float>::max();
    // std::clamp would hand NaN through, so it becomes 0 here. Infinities end up at the largest
    // float of their sign.
    if (std::isnan(d)) return 0;
    return float(std::clamp(d, -m, m));
}

// Stops at the first bad value with out partly filled, so the caller should pass a scratch map.
// Missing sections are fine, and a key found in several sections keeps the value of the last one.
bool ReadValues(const Json& root, std::map<std::string, Value, std::less<>>& out, std::string& why)
{
    if (!root.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (const char* section : {"ints", "floats", "strings"}) {
        if (!root.contains(section)) continue;
        const Json& group = root[section];
        if (!group.is_object()) {
            why = std::string("\"") + section + "\" is not an object";
            return false;
        }
        for (auto it = group.begin(); it != group.end(); ++it) {
            const Json& v = it.value();
            // Numbers beyond what the kind holds are clamped to its range: a hand-edited
            // 1e300 reads as the largest float, never as undefined garbage.
            if (section[0] == 'i' && v.is_number_integer()) out[it.key()] = ClampToInt(v);
            else if (section[0] == 'f' && v.is_number()) out[it.key()] = ClampToFloat(v.get<double>());
            else if (section[0] == 's' && v.is_string()) out[it.key()] = v.get<std::string>();
            else {
                why = "\"" + it.key() + "\" has a value of the wrong kind";
                return false;
            }
        }
    }
    return true;
}

Store& Loaded()
{
    Store& s = S();
    const std::string& folder = DataFolder();
    if (s.loaded && s.loadedFrom == folder) return s;
    // Has to happen before the map is cleared and loadedFrom is changed. Save uses S, not Loaded,
    // so this does not recurse.
    if (s.loaded && s.dirty) PlayerPrefs::Save();  // the folder changed: keep what was set for the old one
    s.values.clear();
    // Marked as loaded before the file is touched, so a missing, unreadable or damaged file leaves
    // an empty store and is not tried again on each access.
    s.loaded = true;
    s.dirty = false;
    s.loadedFrom = folder;
    std::string path = PlayerPrefs::FilePath();
    if (!Files::FileExists(path)) return s;
    std::string text, error;
    Json root;
    if (!Files::ReadText(path, text)) {
        Log::Warning("Stored preferences cannot be read: " + path);
        return s;
    }
    std::map<std::string, Value, std::less<>> values;
    if (!ParseJson(text, root, error) || !ReadValues(root, values, error)) {
        KeepDamagedFile(path, error);
        return s;
    }
    s.values = std::move(values);
    return s;
}

void Set(std::string_view key, Value v)
{
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        // An equal value leaves the store clean and saves a write. The kind counts too: int 1 and
        // float 1 differ, so the new one replaces the old.
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        s.values.emplace(std::string(key), std::move(v));
    }
    s.dirty = true;
}

// Gives null for a missing key and for a value of another kind. The pointer leads into the map, so
// it must be used before the next change or reload.
template <class T> const T* Find(std::string_view key)
{
    Store& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue)
{
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue)
{
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

// Needs lo <= hi. The default is clamped as well: 7 with a range of 0 to 5 gives 5.
int PlayerPrefs::GetIntFromFloat(std::string_view key, int defaultValue, int lo, int hi)
{
    const float* v = Find<float>(key);
    if (!v || !std::isfinite(*v)) return std::clamp(defaultValue, lo, hi);
    // Clamped as double because a float cannot hold 2147483647 and would round it up past the int
    // range. The cast then drops the fraction, so -2.7 gives -2.
    return int(std::clamp(double(*v), double(lo), double(hi)));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.count(key) != 0; }

void PlayerPrefs::DeleteKey(std::string_view key)
{
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll()
{
    Store& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

// False means either that nothing had changed or that the write failed. After a failure the store
// stays dirty, so HasUnsavedChanges tells the two apart and a later call tries again.
bool PlayerPrefs::Save()
{
    Store& s = S();
    if (!s.loaded || !s.dirty) return false;
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, v] : s.values) {
        if (const int* i = std::get_if<int>(&v)) ints[key] = *i;
        else if (const float* f = std::get_if<float>(&v)) floats[key] = FloatToJson(*f);
        else strings[key] = std::get<std::string>(v);
    }
    Json root = Json::object();
    root["ints"] = std::move(ints);
    root["floats"] = std::move(floats);
    root["strings"] = std::move(strings);
    std::string path = Files::Join(s.loadedFrom, "prefs.json");
    if (!Files::WriteText(path, DumpJson(root))) return false;
    s.dirty = false;
    return true;
}

bool PlayerPrefs::HasUnsavedChanges() { return S().loaded && S().dirty; }

void PlayerPrefs::Reload()
{
    Store& s = S();
    s.values.clear();
    // Enough to force a new read on next use, so loadedFrom can keep its old value.
    s.loaded = false;
    s.dirty = false;
}

std::string PlayerPrefs::FilePath() { return Files::Join(DataFolder(), "prefs.json"); }

}  // namespace plinthar
