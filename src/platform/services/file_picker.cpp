/*
 * Keeps one file request at a time in a single static State and delivers its answer later through
 * the request's callback. Pick fills the state, Decide turns a path into the pending answer, and
 * Update hands that answer over and closes the browser. With no request open to an answer,
 * QueueAnswer stores its path for the next Pick, while a dropped file is kept aside for
 * TakeDroppedFiles. Nothing here locks, so the calls must come from one thread.
 */
#include "platform/services/file_picker.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/services/files.h"

namespace plinthar {

namespace {

struct State {
    bool busy = false;
    std::string filter;
    FilePicker::Callback callback;
    Ref<Component> owner;
    bool owned = false;                 // an owner was given
    std::optional<std::string> answer;  // decided, delivered at the next Update
    std::deque<std::string> queued;     // answers for requests still to come
    std::vector<std::string> dropped;
    FilePicker::Browser browser;
    bool browserOpen = false;
};

State& S()
{
    static State s;
    return s;
}

std::string Lower(std::string_view v)
{
    std::string s(v);
    // The cast matters where char is signed: std::tolower is undefined for the negative values
    // that non-ASCII bytes would give.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Cutting the folder part first keeps a dot in a folder name from counting: "pics.d/readme" gives
// "", "a/Photo.PNG" gives "png". A name whose only dot comes first, such as ".item", has no
// extension.
std::string Extension(std::string_view name)
{
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    auto dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string() : Lower(name.substr(dot + 1));
}

// The first answer wins; later ones are ignored until Update has delivered it. A refused path
// becomes "", so the request still ends, as a cancel.
void Decide(std::string path)
{
    State& s = S();
    if (!s.busy || s.answer) return;
    if (!path.empty()) {
        if (!Files::FileExists(path)) {
            Log::Warning("File picker: no such file: " + path);
            path.clear();
        } else if (!FilePicker::Matches(path, s.filter)) {
            Log::Warning("File picker: " + path + " is not of the kind asked for (" + s.filter + ")");
            path.clear();
        }
    }
    s.answer = std::move(path);
}

}  // namespace

bool FilePicker::IsBusy() { return S().busy; }

bool FilePicker::Pick(std::string_view mimeType, Callback callback, Ref<Component> owner)
{
    State& s = S();
    if (s.busy) return false;
    s.busy = true;
    // Lets Update tell a request made without an owner from one whose owner has gone.
    s.owned = owner.WasSet();
    s.owner = owner;
    s.filter = Lower(mimeType.empty() ? "*/*" : mimeType);
    s.callback = std::move(callback);
    s.answer.reset();
    // Decide needs `busy` and the filter, so this comes after they are set. Even a queued answer
    // reaches the callback only in Update, not inside Pick.
    if (!s.queued.empty()) {
        std::string a = std::move(s.queued.front());
        s.queued.pop_front();
        Decide(std::move(a));
    } else if (s.browser.open) {
        s.browserOpen = true;
        s.browser.open(s.filter);
    }
    return true;
}

const std::string& FilePicker::currentFilter()
{
    static const std::string none;
    return S().busy ? S().filter : none;
}

void FilePicker::Choose(const std::string& path) { Decide(path); }
void FilePicker::Cancel() { Decide(""); }

void FilePicker::Abandon()
{
    State& s = S();
    if (!s.busy) return;
    // Replaces even an answer already decided. With the callback cleared, Update only tidies up,
    // so the picker is free again on return.
    s.answer = "";
    s.callback = nullptr;
    Update();
}

void FilePicker::QueueAnswer(std::string path)
{
    State& s = S();
    if (s.busy && !s.answer) Decide(std::move(path));
    else s.queued.push_back(std::move(path));
}

bool FilePicker::Matches(std::string_view fileName, std::string_view mimeType)
{
    std::string mime = Lower(mimeType);
    if (mime.empty() || mime == "*/*" || mime == "*") return true;
    std::string ext = Extension(fileName);
    static const struct { const char* ext; const char* mime; } kTypes[] = {
        {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"bmp", "image/bmp"},
        {"gif", "image/gif"}, {"tga", "image/x-tga"}, {"webp", "image/webp"}, {"json", "application/json"},
        {"txt", "text/plain"}, {"item", "application/octet-stream"},
    };
    for (const auto& t : kTypes) {
        if (ext != t.ext) continue;
        std::string_view m = t.mime;
        if (mime == m) return true;
        if (mime.size() > 2 && mime.compare(mime.size() - 2, 2, "/*") == 0 &&
            m.substr(0, mime.size() - 1) == std::string_view(mime).substr(0, mime.size() - 1))
            return true;
    }
    return false;
}

void FilePicker::SetBrowser(Browser browser) { S().browser = std::move(browser); }

void FilePicker::Update()
{
    State& s = S();
    if (!s.busy || !s.answer) return;
    // The request is taken out and cleared before any outside function runs; clearing it after the
    // callback would wipe a request that the callback had just started.
    std::string path = std::move(*s.answer);
    Callback cb = std::move(s.callback);
    if (s.owned && !s.owner) cb = nullptr;  // whoever asked is gone
    s.owner.Reset();
    s.owned = false;
    s.busy = false;
    s.answer.reset();
    s.filter.clear();
    if (s.browserOpen) {
        s.browserOpen = false;
        if (s.browser.close) s.browser.close();
    }
    // The callback may start the next request.
    if (cb) cb(path);
}

void FilePicker::OnFileDropped(const std::string& path)
{
    State& s = S();
    if (s.busy && !s.answer) Decide(path);
    else s.dropped.push_back(path);
}

std::vector<std::string> FilePicker::TakeDroppedFiles()
{
    std::vector<std::string> r;
    // The swap also empties the stored list, so each dropped file is handed out once.
    r.swap(S().dropped);
    return r;
}

void FilePicker::Reset()
{
    Browser b = std::move(S().browser);
    S() = State{};
    S().browser = std::move(b);
}

std::vector<FileBrowserEntry> ListForBrowser(const std::string& folder, std::string_view mimeType)
{
    std::vector<FileBrowserEntry> entries;
    for (auto& name : Files::ListFolders(folder))
        if (name[0] != '.') entries.push_back({name, true});
    // The filter applies to files alone, so folders without a matching file are still listed.
    for (auto& name : Files::ListFiles(folder))
        if (name[0] != '.' && FilePicker::Matches(name, mimeType)) entries.push_back({name, false});
    return entries;
}

}  // namespace plinthar
