#pragma once
// Stored preferences: small values by string key that survive restarts
// (settings, mission and campaign progress, tutorials seen). They live in one
// JSON file, "prefs.json" in the data folder, written atomically at the end of
// a frame that changed something (at most once a second), when the world
// ends, and by Save.
//
// A key holds one value of one kind; setting it with another kind replaces it.
// Reading a missing key (or one of another kind) gives the default. A damaged
// file is moved aside to "prefs.json.damaged" and the game starts with none.
#include <string>
#include <string_view>

namespace plinthar {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    /// A float preference used as a count or an index: rounded towards zero and
    /// clamped into [lo, hi] (a stored 3e9 reads as hi, never as a wrapped int).
    static int GetIntFromFloat(std::string_view key, int defaultValue, int lo, int hi);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the file now when anything changed since it was last written;
    /// true when it wrote.
    static bool Save();
    static bool HasUnsavedChanges();
    /// Forgets what is in memory (unsaved changes included) and reads the file
    /// of the current data folder again on next use.
    static void Reload();
    /// The file's path in the current data folder.
    static std::string FilePath();
};

}  // namespace plinthar
