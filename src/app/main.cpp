// plinthar: the game. Command line, start-up and the main loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/boot_loader.h"
#include "app/script_runner.h"
#include "game_names.h"
#include "game_types.h"
#include "platform/core/engine.h"
#include "platform/core/parse.h"
#include "platform/core/world.h"
#include "platform/platform.h"
#include "platform/render/render_system.h"
#include "platform/services/application.h"

using namespace plinthar;

namespace {

const char* const kHelp =
    "Usage: plinthar [options]\n"
    "\n"
    "  --headless         simulate without a window or GPU (nothing is drawn)\n"
    "  --offscreen        render into an off-screen surface (screenshots without a display)\n"
    "  --window WxH       window (or off-screen surface) size in pixels, default 1280x720\n"
    "  --fullscreen       start in full screen\n"
    "  --data-dir DIR     folder for saves, settings and custom items\n"
    "                     (default: $PLINTHAR_DATA_DIR, else the per-user data folder)\n"
    "  --scene NAME       start in scene NAME instead of the main menu\n"
    "  --script FILE      run an automation script (docs/scripting.md), then exit\n"
    "  --frames N         run N frames, then exit\n"
    "  --seed N           seed of the random generator (default 1)\n"
    "  --check-names      check that every type, field, operation and enumeration value\n"
    "                     named in code, templates and scenes exists, then exit\n"
    "                     (also at start-up in debug builds or with PLINTHAR_CHECK_NAMES=1)\n"
    "  --version          print the version and exit\n"
    "  --help             print this help and exit\n";

// The exit status of an --offscreen run that cannot render (the tests count it as skipped).
constexpr int kNoOffscreenRendering = 77;

// What the command line asks for. The initial values stand for options that are absent, and Parse
// changes the rest in place.
struct Options {
    PlatformOptions platform;
    std::string scene;
    std::string script;
    // Negative means that --frames was not given: without a script, the window then runs until a
    // quit is requested and the other modes run one frame.
    int frames = -1;
    uint64_t seed = 1;
    bool checkNames = false;
};

// Tells whether a word follows argv[i], and prints the complaint when none does. Callers must ask
// before they read argv[++i]: for "plinthar --seed", argc is 2 and i is 1, so 2 < 2 fails and
// nothing past the last argument is read.
bool NeedValue(int i, int argc, const char* flag)
{
    if (i + 1 < argc) return true;
    std::fprintf(stderr, "plinthar: %s needs a value (see --help)\n", flag);
    return false;
}

// Returns false on each call, so the callers' "? 0 : 2" comes out as 2, the usage error.
bool BadValue(const char* flag, const char* value, const char* wanted)
{
    std::fprintf(stderr, "plinthar: %s wants %s, not \"%s\"\n", flag, wanted, value);
    return false;
}

// 0 = go on, 1 = exit with success, 2 = exit with a usage error.
int Parse(int argc, char** argv, Options& o)
{
    o.platform.video = VideoMode::Window;
    // Read before the options, so that --data-dir on the command line replaces it.
    if (const char* env = std::getenv("PLINTHAR_DATA_DIR")) o.platform.dataDir = env;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 1;
        }
        if (a == "--version") {
            std::printf("Plinthar %s\n", PLINTHAR_APP_VERSION);
            return 1;
        }
        if (a == "--check-names") {
            o.checkNames = true;
            // The video options overwrite one another, so the last one given decides the mode.
            o.platform.video = VideoMode::Headless;
        } else if (a == "--headless") o.platform.video = VideoMode::Headless;
        else if (a == "--offscreen") o.platform.video = VideoMode::Offscreen;
        else if (a == "--fullscreen") o.platform.fullscreen = true;
        else if (a == "--window") {
            if (!NeedValue(i, argc, "--window")) return 2;
            std::string_view v = argv[++i];
            size_t x = v.find('x');
            // "1280x720" has its x at index 4, which gives "1280" and "720". A missing x has to be
            // caught here: npos + 1 wraps to 0, so "800" would otherwise be read as 800 by 800.
            auto w = x == v.npos ? std::nullopt : ParseInt(v.substr(0, x), 64, 16384);
            auto h = x == v.npos ? std::nullopt : ParseInt(v.substr(x + 1), 64, 16384);
            if (!w || !h) {
                std::fprintf(stderr, "plinthar: --window wants WIDTHxHEIGHT from 64 to 16384 each, such as 1280x720, not \"%s\"\n",
                             argv[i]);
                return 2;
            }
            o.platform.width = *w;
            o.platform.height = *h;
        } else if (a == "--data-dir") {
            if (!NeedValue(i, argc, "--data-dir")) return 2;
            o.platform.dataDir = argv[++i];
        } else if (a == "--scene") {
            if (!NeedValue(i, argc, "--scene")) return 2;
            o.scene = argv[++i];
        } else if (a == "--script") {
            if (!NeedValue(i, argc, "--script")) return 2;
            o.script = argv[++i];
        } else if (a == "--frames") {
            if (!NeedValue(i, argc, "--frames")) return 2;
            // The lower bound of 0 rejects negative counts, which keeps -1 free to mean "not
            // given".
            auto n = ParseInt(argv[++i], 0);
            if (!n) return BadValue("--frames", argv[i], "a whole number of frames, 0 or more") ? 0 : 2;
            o.frames = *n;
        } else if (a == "--seed") {
            if (!NeedValue(i, argc, "--seed")) return 2;
            auto n = ParseUint64(argv[++i]);
            if (!n) return BadValue("--seed", argv[i], "a whole number, 0 or more") ? 0 : 2;
            o.seed = *n;
        } else {
            std::fprintf(stderr, "plinthar: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }
    return 0;
}

void RegisterAppTypes() { Registry::Register<BootLoader>("BootLoader"); }

void InstallAppScenes()
{
    SceneManager::RegisterBuilder("Boot", [] { GameObject::Create("Boot")->AddComponent<BootLoader>(); });
}

}  // namespace

int main(int argc, char** argv)
{
    Options opt;
    if (int r = Parse(argc, argv, opt); r != 0) return r == 1 ? 0 : 2;
    // Sound plays wherever something is drawn; headless runs stay silent.
    opt.platform.audio = opt.platform.video != VideoMode::Headless;
    // An off-screen script run shows nothing: only the frames a screenshot reads are drawn.
    opt.platform.drawOnlyCaptured = !opt.script.empty() && opt.platform.video == VideoMode::Offscreen;

    RegisterPlatformTypes();
    RegisterGameTypes();
    RegisterAppTypes();
    InstallSceneSetup();
    InstallAppScenes();
    World world;
    // Templates outlive scenes; free them before the world goes so nothing is left at exit.
    struct TemplateRelease {
        // Declared after world, so C++ destroys it first, on each return below as well as at the
        // end.
        ~TemplateRelease() { Templates::Clear(); }
    } releaseTemplates;
    Random::InitState(opt.seed);
    InstallPlatformSystems(world, opt.platform);
    if (opt.platform.video == VideoMode::Offscreen && !(RenderSystem::Current() && RenderSystem::Current()->ok())) {
        // Nothing could be drawn: say so and stop, rather than run a script whose pictures would be missing.
        std::fprintf(stderr, "plinthar: off-screen rendering is not available here (EGL and Mesa are needed)\n");
        return kNoOffscreenRendering;
    }
    int loaded = Templates::LoadAll();
    Log::Info("templates loaded: " + std::to_string(loaded));
    // Needs the types, scene builders and templates set up above. The number of problems decides
    // the exit status only under --check-names; otherwise main carries on.
    int nameProblems = RunStartupNameCheck(opt.checkNames);
    if (opt.checkNames) return nameProblems == 0 ? 0 : 1;

    world.LoadSceneNow(opt.scene.empty() ? "Boot" : opt.scene);
    // If the scene asked for did not become the active one, exit with 1 before any frame or script
    // runs.
    if (SceneManager::GetActiveSceneName() != (opt.scene.empty() ? "Boot" : opt.scene)) return 1;

    if (!opt.script.empty()) {
        // The boot scene only hands over to the first real scene (on its first frame).
        // A script starts in that scene, loaded now, so that nothing it places goes
        // with the boot scene and its clock starts at zero.
        if (BootLoader* boot = FindObjectOfType<BootLoader>()) {
            // Copied, because the boot scene's objects go away when the next scene loads, while
            // the name is still needed.
            std::string first = boot->nextScene;
            if (!SceneManager::Exists(first)) {
                std::fprintf(stderr, "plinthar: no first scene \"%s\"; the script %s was not run\n", first.c_str(),
                             opt.script.c_str());
                return 1;
            }
            world.LoadSceneNow(first);
        }
        // A script sets the length of its own run: this returns before the loops below, so
        // --frames has no effect together with --script.
        ScriptRunner runner;
        return runner.RunFile(opt.script) ? 0 : 1;
    }
    const bool realTime = opt.platform.video == VideoMode::Window;
    if (!realTime) {
        // Without a window each frame advances by the fixed step, however long it really took.
        // --frames 0 runs none, and a missing count runs one.
        int frames = opt.frames >= 0 ? opt.frames : 1;
        for (int i = 0; i < frames && !world.quitRequested(); ++i) world.RunFrame(Time::fixedDeltaTime());
        return 0;
    }
    // The window's loop: real time, capped at the application's frame rate (61 unless a setting says otherwise).
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !world.quitRequested() && (opt.frames < 0 || frame < opt.frames); ++frame) {
        int fps = Application::targetFrameRate();
        // At 61 frames a second the budget is 1000000 / 61 = 16393 microseconds. A rate of zero or
        // less falls back to 61, which also avoids a division by zero. The rate is read again each
        // frame, so a changed setting takes effect while the loop runs.
        const auto frameBudget = std::chrono::microseconds(1000000 / (fps > 0 ? fps : 61));
        auto now = Clock::now();
        // Measured from the start of the previous frame, so it takes in that frame's work and its
        // sleep.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // After a stall of 2 s the game advances by 0.25 s, not by one huge step.
        world.RunFrame(std::min(dt, 0.25));
        auto spent = Clock::now() - now;
        // A frame that took 10000 of 16393 microseconds sleeps for the other 6393 or slightly
        // longer; one over budget goes straight on.
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
    return 0;
}
