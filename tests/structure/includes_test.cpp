// The game's folders form one stack: a folder includes only itself and the
// folders below it. Higher folders reach lower ones directly and add what they
// bring (menu rows, tool hooks) to tables the lower ones own; a lower folder
// that needs a higher one's service goes through the host interfaces in
// core/world. This test reads every #include and fails on an edge that breaks
// the order, on game code reaching a library header the engine wraps, and on
// the engine reaching game code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom to top. Keep in step with the README's "Project layout".
const std::vector<std::string> kStack = {
    "core/world",    // physical object, world records, per-world state, host interfaces, menu rows
    "core/dialogs",  // dialogues, notifications, information window, hints
    "tools/probes",  // what lies under the pointer: UI probe, world probe, hover effects
    "core/camera",   // camera mover, zoom, follow camera, parallax
    "catalogue",     // catalogue and spawner
    "living",        // living state, people
    "core/menu",     // in-game manager: context menu and object actions
    "tools",         // drag tool, tool modes, click tools
    "core/hud",      // HUD, time and pause, stats panel
    "damage", "devices", "persistence", "creator", "campaign", "frontend", "ads",
};

const fs::path kSrc = PLINTHAR_SOURCE_DIR "/src";

/// The stack position of a path under src/ ("tools/probes/x.h" -> tools/probes), or -1.
int LayerOf(const std::string& rel)
{
    int best = -1;
    size_t bestLen = 0;
    for (size_t i = 0; i < kStack.size(); ++i) {
        const std::string& f = kStack[i];
        if (rel.size() > f.size() && rel.compare(0, f.size(), f) == 0 && rel[f.size()] == '/' && f.size() > bestLen) {
            best = int(i);
            bestLen = f.size();
        }
    }
    return best;
}

struct Include {
    std::string file;    // relative to src/
    int line;
    std::string target;  // as written
    bool angled;
};

std::vector<Include> ReadIncludes()
{
    std::vector<Include> out;
    const std::regex inc(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& e : fs::recursive_directory_iterator(kSrc)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(e.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, inc))
                out.push_back({fs::relative(e.path(), kSrc).generic_string(), n, m[2].str(), m[1].str() == "<"});
        }
    }
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) { return a.file < b.file || (a.file == b.file && a.line < b.line); });
    return out;
}

bool IsWrappedLibrary(const std::string& target)
{
    static const char* kPrefixes[] = {"SDL", "GL", "GLES", "EGL", "epoxy/", "box2d/", "nlohmann/", "curl/"};
    for (const char* p : kPrefixes)
        if (target.rfind(p, 0) == 0) return true;
    return false;
}

std::string Where(const Include& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.target; }

}  // namespace

TEST(Structure, EveryGameFolderIsOnTheStack)
{
    ASSERT_TRUE(fs::is_directory(kSrc)) << kSrc;
    for (const auto& e : fs::recursive_directory_iterator(kSrc)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), kSrc).generic_string();
        if (rel.rfind("platform/", 0) == 0 || rel.rfind("app/", 0) == 0 || rel.find('/') == std::string::npos) continue;
        EXPECT_GE(LayerOf(rel), 0) << rel << " lies in a folder that is not on the stack";
    }
}

TEST(Structure, GameFoldersIncludeOnlyThemselvesAndWhatLiesBelow)
{
    std::vector<std::string> bad;
    for (const Include& i : ReadIncludes()) {
        if (i.angled) continue;
        const int from = LayerOf(i.file), to = LayerOf(i.target);
        if (from < 0 || to < 0) continue;
        if (to > from) bad.push_back(Where(i) + " (" + kStack[from] + " is below " + kStack[to] + ")");
    }
    for (const std::string& b : bad) ADD_FAILURE() << b;
}

TEST(Structure, GameCodeReachesLibrariesOnlyThroughTheEngine)
{
    for (const Include& i : ReadIncludes()) {
        if (i.file.rfind("platform/", 0) == 0) continue;
        EXPECT_FALSE(IsWrappedLibrary(i.target)) << Where(i);
    }
}

TEST(Structure, TheEngineNeverReachesGameCode)
{
    for (const Include& i : ReadIncludes()) {
        if (i.file.rfind("platform/", 0) != 0 || i.angled) continue;
        EXPECT_EQ(i.target.rfind("platform/", 0), 0u) << Where(i);
    }
}

// Inside the engine, physics sits below the UI: a press on a collider must not
// ask the UI directly whether it began over a widget (the UI installs that check).
TEST(Structure, EnginePhysicsDoesNotReachTheUi)
{
    for (const Include& i : ReadIncludes()) {
        if (i.file.rfind("platform/physics/", 0) != 0) continue;
        EXPECT_NE(i.target.rfind("platform/ui/", 0), 0u) << Where(i);
    }
}
