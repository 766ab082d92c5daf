#pragma once
// Saved worlds on disk: where they live in the data folder and how a SaveData
// becomes the file's text and back.
//
// The text is one compact JSON object with every key of SaveData in file
// order, always all of them. Floats read back as the same 32-bit float.
// Reading ignores keys it does not know and leaves a missing key's field unset
// (and out of SaveData::present), so files from older versions still load.
#include <string>
#include <string_view>

#include "persistence/save_data.h"

namespace plinthar {

/// data folder + "/Saves": one folder per sandbox save.
std::string SavesFolder();
/// data folder + "/Saves/" + name + "/" + name + ".save", or "" when `name`
/// cannot be a file name (see IsSafeName).
std::string SaveFilePath(std::string_view name);
/// The thumbnail beside a save: data folder + "/Saves/" + name + "/icon.png" ("" for an unsafe name).
std::string SaveIconPath(std::string_view name);
/// data folder + "/campaign_last.save": the campaign's autosave.
std::string CampaignSavePath();

/// The file's text.
std::string SaveToText(const SaveData& data);
/// Parses a save into a fresh record. A damaged file fails with `error` saying
/// where ("savedPosition[2].y: expected a number") and leaves `out` empty.
bool SaveFromText(std::string_view text, SaveData& out, std::string& error);

/// Writes the whole file atomically (the old file stays as it was on failure),
/// creating its folder when missing.
bool WriteSaveFile(const std::string& path, const SaveData& data);
/// Reads and parses a whole file; false with `error` when it is missing or damaged.
bool ReadSaveFile(const std::string& path, SaveData& out, std::string& error);

}  // namespace plinthar
