#pragma once
// Files and folders of the game: the data folder (saves, custom items, stored
// preferences), the temporary folder, and whole-file reads and writes.
//
// Every write replaces the whole file atomically: the bytes go to a temporary
// file beside the target, are flushed to disk, and the temporary file is then
// renamed over the target. A crash or a failed write leaves the old file as it
// was. Paths are plain UTF-8 strings with '/' separators.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinthar {

/// Sets the data folder: `path` when not empty, else $PLINTHAR_DATA_DIR when set,
/// else the platform's per-user folder for the game. The folder is created when
/// missing. Called once at start-up with the --data-dir option; tests call it
/// with a fresh temporary folder.
void SetDataFolder(std::string path);
/// The data folder without a trailing separator ("/home/ann/.local/share/Plinthar/Plinthar").
/// Resolved on first use as SetDataFolder("") would when never set.
const std::string& DataFolder();
/// A folder for scratch files that may vanish between runs (created on first use).
const std::string& TemporaryFolder();

/// True when `name` may become one file or folder name: not empty, not "." or
/// "..", no '/' or '\\', no control characters, at most 255 bytes. Every name
/// the player typed or a file supplied is checked with this before it becomes
/// part of a path. `why` (optional) receives a short reason on failure.
bool IsSafeName(std::string_view name, std::string* why = nullptr);

/// Removes the temporary files that interrupted writes left in `folder` and a
/// few levels of sub-folders (only names of the writer's own pattern, only
/// those of processes no longer running). Done by SetDataFolder. Returns how
/// many were removed.
int RemoveStaleTemporaries(const std::string& folder);

namespace Files {

/// a + "/" + b without doubling the separator.
std::string Join(std::string_view a, std::string_view b);

bool Exists(const std::string& path);        // file or folder
bool FileExists(const std::string& path);    // a regular file
bool FolderExists(const std::string& path);
/// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolder(const std::string& path);
/// Removes a file; true when it is gone afterwards.
bool DeleteFile(const std::string& path);
/// Removes a folder with everything in it; true when it is gone afterwards.
bool DeleteFolder(const std::string& path);
/// Names (not paths) of the files in a folder, sorted; only those ending in
/// `extension` when it is given (".save"). Empty when the folder does not exist.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension = {});
/// Names of the sub-folders of a folder, sorted.
std::vector<std::string> ListFolders(const std::string& folder);
/// Size in bytes, or -1 when the file does not exist.
int64_t FileSize(const std::string& path);

/// Whole-file reads; false (and `out` cleared) when the file cannot be read.
bool ReadText(const std::string& path, std::string& out);
bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);
/// Whole-file atomic writes (see the top of this file), the only writer of
/// whole files in the game. The folder must exist.
/// On failure the old file is untouched, no temporary file is left and the
/// reason is logged.
bool WriteText(const std::string& path, std::string_view text);
bool WriteBytes(const std::string& path, const void* data, size_t size);
inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return WriteBytes(path, bytes.data(), bytes.size());
}

/// Test hook: the next write fails after `bytes` bytes have gone to the
/// temporary file, as a full disk would make it fail (-1 switches it off).
void FailNextWriteAfter(int64_t bytes);

}  // namespace Files
}  // namespace plinthar
