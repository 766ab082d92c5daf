#pragma once
// The file picker: the player chooses a file (a picture for the item creator).
// A request is answered once, later, on the main thread at the start of a
// frame: with the chosen file's path, or with "" when the player cancelled.
//
// Answers come from the in-game file browser (which registers itself as the
// browser), from a file dropped on the window, or from the script command
// `pick FILE` / `pick cancel`, which answers the next request (or the one
// waiting now). A chosen path must name an existing file that matches the
// request's filter; anything else is reported and answered as a cancel.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace plinthar {

class Component;

class FilePicker {
public:
    using Callback = std::function<void(const std::string& path)>;  // "" = cancelled

    /// True while a request waits for its answer.
    static bool IsBusy();
    /// Starts a request filtered by a MIME type ("image/*", "image/png", "*/*").
    /// Returns false (and never calls back) when a request is already waiting.
    /// With an `owner`, the answer is dropped if the owner is gone by then.
    static bool Pick(std::string_view mimeType, Callback callback, Ref<Component> owner = {});
    /// The waiting request's filter ("" when none).
    static const std::string& currentFilter();

    /// Answers the waiting request (the browser calls these).
    static void Choose(const std::string& path);
    static void Cancel();
    /// Drops the waiting request without an answer (its scene is gone).
    static void Abandon();

    /// Queues the answer for the next request, or answers the waiting one.
    /// An empty path means cancel.
    static void QueueAnswer(std::string path);

    /// Whether a file name matches a MIME filter, by its extension.
    static bool Matches(std::string_view fileName, std::string_view mimeType);

    /// The in-game browser: opened when a request starts and nothing else answers
    /// it at once, closed when it is answered.
    struct Browser {
        std::function<void(const std::string& mimeType)> open;
        std::function<void()> close;
    };
    static void SetBrowser(Browser browser);

    /// Delivers the answers due (the services system calls it every frame).
    static void Update();
    /// Handles a file dropped on the window.
    static void OnFileDropped(const std::string& path);
    /// Files dropped while no request waited, oldest first (the game may take them).
    static std::vector<std::string> TakeDroppedFiles();
    static void Reset();
};

/// Lists a folder for the in-game browser: sub-folders first, then the files
/// that match the filter, each sorted by name; hidden entries are left out.
struct FileBrowserEntry {
    std::string name;
    bool folder = false;
};
std::vector<FileBrowserEntry> ListForBrowser(const std::string& folder, std::string_view mimeType);

}  // namespace plinthar
