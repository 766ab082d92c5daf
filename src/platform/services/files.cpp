/*
 * Settles where the game's data and scratch files live, and wraps the reading, listing, deleting
 * and writing of files. Writes go through WriteBytes, which fills a file named by TempNameFor
 * using WriteAll, flushes it and renames it over the target. SetDataFolder also clears out
 * temporaries left by writes that never finished; TempOwner recognises them by name, so its
 * parsing and the format in TempNameFor must change together. The folder paths and the failure
 * hook are process-wide and unlocked.
 */
#include "platform/services/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace plinthar {

namespace {

std::string g_dataFolder;
std::string g_tempFolder;
bool g_dataFolderSet = false;
// Bytes the next write may store before it fails, or -1 for no limit. WriteBytes takes the value
// and resets it, so it acts once.
int64_t g_failAfter = -1;
std::atomic<unsigned> g_tempCounter{0};

// "saves//" becomes "saves", but a lone "/" stays, since stripping it would leave an empty path.
std::string StripTrailingSeparators(std::string p)
{
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

std::string PlatformDataFolder()
{
    if (char* pref = SDL_GetPrefPath("Plinthar", "Plinthar")) {
        // Copied first because the buffer belongs to the caller and is freed on the next line.
        std::string p = pref;
        SDL_free(pref);
        return p;
    }
    Log::Warning(std::string("Data folder: the platform gave none (") + SDL_GetError() + "), using ./data");
    return "data";
}

// Writes everything; `failAfter` >= 0 makes it fail like a full disk once that
// many bytes are written (the test hook).
bool WriteAll(int fd, const char* data, size_t size, int64_t failAfter, std::string& error)
{
    size_t done = 0;
    // The second condition keeps the loop going when all bytes are written and the limit is
    // reached exactly: 10 bytes with a limit of 10 still fail, and so does an empty write with a
    // limit of 0.
    while (done < size || (failAfter >= 0 && int64_t(done) >= failAfter)) {
        if (failAfter >= 0 && int64_t(done) >= failAfter) {
            error = "no space left on device";
            return false;
        }
        size_t chunk = std::min<size_t>(size - done, 1 << 16);
        // Makes the last chunk end on the limit: 100000 bytes with a limit of 70000 go out as
        // 65536 and 4464 when each write is taken whole, and then the write fails.
        if (failAfter >= 0) chunk = std::min<size_t>(chunk, size_t(failAfter - int64_t(done)));
        ssize_t n = ::write(fd, data + done, chunk);
        if (n < 0) {
            // An interrupted call wrote nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        // write may take fewer bytes than offered; the loop goes on from where it stopped.
        done += size_t(n);
    }
    return true;
}

// Temporary files of the atomic writer: ".plinthar-tmp-PID-XXXXXXXX" beside the
// target. The name does not grow with the target's, so the longest name
// IsSafeName accepts (255 bytes) is still writable.
constexpr std::string_view kTempPrefix = ".plinthar-tmp-";

// For "Saves/a.save" in process 1234 the result looks like "Saves/.plinthar-tmp-1234-0badf00d"; a
// target without a folder gives the bare name. The name is only likely to be unused, which is why
// WriteBytes creates it exclusively and retries.
std::string TempNameFor(const std::string& path)
{
    static std::mt19937 rng(std::random_device{}() ^ unsigned(::getpid()));
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", unsigned(rng() ^ g_tempCounter++));
    fs::path target(path);
    std::string name = std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + suffix;
    return target.has_parent_path() ? (target.parent_path() / name).string() : name;
}

/// The process id in a temporary file name of ours, or 0 when it is not one.
long TempOwner(const std::string& name)
{
    // This writer's names, and those of earlier versions (NAME.tmp-PID-N).
    size_t at = 0;
    // `at` ends up at the first digit of the process id: in "a.save.tmp-77-3" the marker starts at
    // 6, so `at` is 11.
    if (name.compare(0, kTempPrefix.size(), kTempPrefix) == 0) at = kTempPrefix.size();
    else if (size_t t = name.rfind(".tmp-"); t != std::string::npos && t > 0) at = t + 5;
    else return 0;
    size_t dash = name.find('-', at);
    if (dash == std::string::npos || dash == at || dash + 1 >= name.size()) return 0;
    long pid = 0;
    for (size_t i = at; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 1000000000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    // The tail must be hexadecimal, which also covers the decimal counters of the older names. A
    // file called "notes.tmp-12-draft" is therefore not taken for a temporary.
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return 0;
    return pid;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& folder)
{
    // Saves/, Custom Items/, Mods/<mod>/...: a few levels are plenty; links are not followed.
    constexpr int kMaxDepth = 4;
    // Counts entries of every kind, not only temporaries, which bounds the time the scan can add
    // to SetDataFolder.
    constexpr int kMaxEntries = 20000;
    int removed = 0, seen = 0;
    std::error_code ec;
    auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator() && seen < kMaxEntries; it.increment(ec)) {
        ++seen;
        // Entries directly in `folder` have depth 0, so files up to four sub-folders down are
        // looked at.
        if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
        std::error_code e2;
        // is_regular_file follows links, so the second test is what leaves a link to a file alone.
        if (!it->is_regular_file(e2) || it->is_symlink(e2)) continue;
        long pid = TempOwner(it->path().filename().string());
        if (pid <= 0) continue;
        // A write still under way in another running copy of the game stays.
        if (pid != long(::getpid()) && ::kill(pid_t(pid), 0) == 0) continue;
        // Names carrying this process's own id are removed too, so none of its own writes may be
        // under way below `folder` during the scan.
        if (fs::remove(it->path(), e2)) ++removed;
    }
    if (removed > 0) Log::Info("Removed " + std::to_string(removed) + " temporary files left by interrupted writes");
    return removed;
}

void SetDataFolder(std::string path)
{
    if (path.empty()) {
        // A variable that is set but empty counts as not set.
        if (const char* env = std::getenv("PLINTHAR_DATA_DIR"); env && *env) path = env;
        else path = PlatformDataFolder();
    }
    path = StripTrailingSeparators(std::move(path));
    std::error_code ec;
    fs::create_directories(path, ec);
    // A failure is logged, and the path is adopted all the same.
    if (!fs::is_directory(path, ec)) Log::Error("Data folder cannot be created: " + path);
    g_dataFolder = path;
    g_dataFolderSet = true;
    RemoveStaleTemporaries(path);
}

// The reference is to the global itself, so a later SetDataFolder changes the text a caller still
// holds.
const std::string& DataFolder()
{
    if (!g_dataFolderSet) SetDataFolder("");
    return g_dataFolder;
}

const std::string& TemporaryFolder()
{
    if (g_tempFolder.empty()) {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        // With base "/tmp" and user id 1000 this is "/tmp/plinthar-1000", which keeps users who
        // share the base folder apart.
        fs::path p = base / ("plinthar-" + std::to_string(::getuid()));
        fs::create_directories(p, ec);
        g_tempFolder = p.string();
    }
    return g_tempFolder;
}

bool IsSafeName(std::string_view name, std::string* why)
{
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return fail("the name is empty");
    if (name == "." || name == "..") return fail("the name is a folder reference");
    if (name.size() > 255) return fail("the name is longer than 255 bytes");
    // Read as unsigned because, as signed values, the bytes of non-ASCII UTF-8 letters would be
    // negative and fail the test for control characters.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return fail("the name contains a path separator");
        if (c < 0x20 || c == 0x7f) return fail("the name contains a control character");
    }
    return true;
}

namespace Files {

// Leading separators of `b` are dropped, so "a/" and "/b" give "a/b". When `a` is empty, `b` is
// returned unchanged and may still be absolute.
std::string Join(std::string_view a, std::string_view b)
{
    if (a.empty()) return std::string(b);
    std::string r(a);
    while (!b.empty() && (b.front() == '/' || b.front() == '\\')) b.remove_prefix(1);
    if (r.back() != '/' && r.back() != '\\') r += '/';
    r += b;
    return r;
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool CreateFolder(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The result is judged by whether the folder is there now, so one that already existed counts
    // as success.
    if (fs::is_directory(path, ec)) return true;
    Log::Error("Cannot create folder " + path + (ec ? ": " + ec.message() : ""));
    return false;
}

bool DeleteFile(const std::string& path)
{
    std::error_code ec;
    // A folder is left in place, and the check below then returns false for it.
    if (!fs::is_directory(path, ec)) fs::remove(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

bool DeleteFolder(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    // Looks at the entry itself: a link to a folder is not followed or removed, and the result is
    // then false.
    if (fs::is_directory(fs::symlink_status(path, ec))) fs::remove_all(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

static std::vector<std::string> ListEntries(const std::string& folder, bool folders, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A separate error code keeps one unreadable entry from ending the whole walk.
        std::error_code e2;
        bool isDir = it->is_directory(e2);
        if (folders != isDir) continue;
        if (!folders && !it->is_regular_file(e2)) continue;
        std::string name = it->path().filename().string();
        if (!folders && !extension.empty()) {
            // The length test comes first so that the subtraction cannot wrap. Case counts:
            // ".save" does not match "a.SAVE".
            if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
                continue;
        }
        names.push_back(std::move(name));
    }
    // Directory order is unspecified; sorting gives callers a stable, bytewise order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension)
{
    return ListEntries(folder, false, extension);
}

std::vector<std::string> ListFolders(const std::string& folder) { return ListEntries(folder, true, {}); }

int64_t FileSize(const std::string& path)
{
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : int64_t(n);
}

template <class Buffer>
static bool ReadWhole(const std::string& path, Buffer& out)
{
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error, so only ferror tells them apart. An empty
    // file is a success with empty `out`.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool ReadText(const std::string& path, std::string& out) { return ReadWhole(path, out); }
bool ReadBytes(const std::string& path, std::vector<uint8_t>& out) { return ReadWhole(path, out); }

bool WriteText(const std::string& path, std::string_view text) { return WriteBytes(path, text.data(), text.size()); }

bool WriteBytes(const std::string& path, const void* data, size_t size)
{
    if (path.empty()) return false;
    fs::path target(path);
    // The temporary file sits beside the target so that the rename stays on one
    // file system and is atomic.
    // Made exclusively: a file (or a link) already at that name is never written through.
    std::string tmp, error;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp = TempNameFor(path);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; an error such as a missing folder would
        // just repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    int64_t failAfter = g_failAfter;
    g_failAfter = -1;
    bool ok = WriteAll(fd, static_cast<const char*>(data), size, failAfter, error);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    // close can report a late write error. It runs in any case, and testing `ok` afterwards keeps
    // the first error's message.
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Cannot write " + path + ": " + error);
        return false;
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    // Failing to open or flush the folder does not change the result, because the new file is
    // already in place.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void FailNextWriteAfter(int64_t bytes) { g_failAfter = bytes; }

}  // namespace Files
}  // namespace plinthar
