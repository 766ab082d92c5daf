#pragma once
// JSON helpers for the game's file records (saves, custom items, stored
// preferences). This header exposes the JSON library and is meant for the
// persistence layer and platform code only; other game code never includes it.
//
// Records are `Json` values (keys kept in the order they were added), written
// compactly; every 32-bit float written with FloatToJson reads back to the same
// float. Optional fields tell "absent" from "empty": a missing key reads as
// std::nullopt, an empty string or list as a present, empty value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_json.h"  // Json, FloatToJson

namespace plinthar {

/// Compact text (no spaces or line breaks); invalid UTF-8 in strings is replaced
/// rather than failing the whole record.
std::string DumpJson(const Json& value);
/// Parses `text`; on failure returns false with `error` saying where and why.
bool ParseJson(std::string_view text, Json& out, std::string& error);

/// Reads and parses a whole file; false with `error` when missing or damaged.
bool ReadJsonFile(const std::string& path, Json& out, std::string& error);
/// Writes the value compactly and atomically.
bool WriteJsonFile(const std::string& path, const Json& value);

/// A float field: std::nullopt when the key is absent or not a number.
std::optional<float> GetFloat(const Json& obj, std::string_view key);
std::optional<int64_t> GetInt(const Json& obj, std::string_view key);
std::optional<bool> GetBool(const Json& obj, std::string_view key);
std::optional<std::string> GetString(const Json& obj, std::string_view key);
/// A list of floats; std::nullopt when absent or when any entry is not a number.
std::optional<std::vector<float>> GetFloatList(const Json& obj, std::string_view key);

/// Sets `key` only when the value is present (absent values leave no key).
template <class T> void SetOptional(Json& obj, std::string_view key, const std::optional<T>& v)
{
    if (!v) return;
    if constexpr (std::is_same_v<T, float>) obj[std::string(key)] = FloatToJson(*v);
    else obj[std::string(key)] = *v;
}

/// A float list written so that each entry reads back exactly.
Json FloatListToJson(const std::vector<float>& values);

}  // namespace plinthar
