/*
 * Answers the game's questions about its surroundings (language, network, screen) and passes
 * requests to the system through SDL. Overrides and remembered settings live in file-level
 * variables, and the language and network overrides are consulted before the real system. Window
 * work starts from GameWindow, which gives null when there is no video or no window; the callers
 * then fall back to a remembered value, a default or doing nothing. Web pages and folders each
 * pass their own check before HandToSystem opens them.
 */
#include "platform/services/application.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/files.h"

#ifndef PLINTHAR_VERSION
#define PLINTHAR_VERSION "0.0.0"
#endif

namespace plinthar {

namespace {
std::string g_languageOverride;
// Negative means no override; other values are clamped to 0..2 when read.
int g_reachabilityOverride = -1;
int g_targetFrameRate = -1;
// The last requested state, reported only while there is no window to ask.
bool g_fullScreen = false;
std::string g_lastOpened;

// Prefers the window of the current GL context and falls back to the one with keyboard focus, so
// the result can be null even with video running.
SDL_Window* GameWindow()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) return w;
    return SDL_GetKeyboardFocus();
}

bool HandToSystem(const std::string& address)
{
    // Recorded before any attempt, so lastOpened also reports addresses that were not launched.
    g_lastOpened = address;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !GameWindow()) {
        Log::Info("Open (no window, not launched): " + address);
        return false;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning(std::string("Cannot open ") + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::string Lower(std::string s)
{
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

const std::string& Application::version()
{
    static const std::string v = PLINTHAR_VERSION;
    return v;
}

// The first source that has an answer wins: override, environment variable, SDL's preferred
// locale, then "en". The override is returned whole, while the others are cut to two letters, so
// "PT_br" in the environment gives "pt".
std::string Application::systemLanguage()
{
    if (!g_languageOverride.empty()) return g_languageOverride;
    if (const char* env = std::getenv("PLINTHAR_LANGUAGE"); env && *env) return Lower(env).substr(0, 2);
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    code = Lower(code);
    // Without this test the locale name "posix" would be cut to "po" and taken for a language.
    if (code.size() < 2 || code == "c" || code == "posix") return "en";
    return code.substr(0, 2);
}

// An empty code removes the override.
void Application::OverrideSystemLanguage(std::string code) { g_languageOverride = Lower(std::move(code)); }

void Application::Quit()
{
    if (World::Exists()) World::Get().RequestQuit();
}

bool Application::OpenURL(const std::string& url)
{
    std::string lower = Lower(url.substr(0, 8));
    bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    // Refuses control characters such as line breaks. The unsigned cast keeps UTF-8 bytes from
    // counting as negative and being refused too.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (!web || !clean) {
        Log::Warning("Refused to open an address that is not a web page: " + url);
        return false;
    }
    return HandToSystem(url);
}

bool Application::OpenFolder(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Resolves symbolic links and ".." before comparing, so the test sees the real location. With
    // data in /d, "/d/saves" gives "saves" and passes, while "/d/../etc" gives "../etc" and is
    // refused. The data folder itself gives "." and passes.
    fs::path canonical = fs::weakly_canonical(path, ec);
    fs::path data = fs::weakly_canonical(DataFolder(), ec);
    auto rel = canonical.lexically_relative(data);
    if (ec || rel.empty() || *rel.begin() == ".." || !fs::is_directory(canonical, ec)) {
        Log::Warning("Refused to open a folder outside the game's data: " + path);
        return false;
    }
    return HandToSystem("file://" + canonical.string());
}

const std::string& Application::lastOpened() { return g_lastOpened; }

NetworkReachability Application::internetReachability()
{
    // Overrides are read ahead of the kept answer, so a change takes effect at once.
    if (g_reachabilityOverride >= 0) return NetworkReachability(std::clamp(g_reachabilityOverride, 0, 2));
    if (const char* off = std::getenv("PLINTHAR_OFFLINE"); off && *off && std::string(off) != "0")
        return NetworkReachability::NotReachable;
    // Any interface that is up, is not the loopback and has an address. Asking the system means a few
    // netlink round trips, and the HUD asks several times a second, so the answer is kept for a second.
    static std::chrono::steady_clock::time_point checkedAt;
    static NetworkReachability kept = NetworkReachability::NotReachable;
    static bool everChecked = false;
    const auto now = std::chrono::steady_clock::now();
    // Checked at 10.0, a call at 10.4 gets the kept answer and one at 11.0 measures again.
    if (everChecked && now - checkedAt < std::chrono::seconds(1)) return kept;
    everChecked = true;
    checkedAt = now;
    // Set before the query, so a failed getifaddrs also counts as not reachable for the next
    // second.
    kept = NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return kept;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // The address can be null for an interface that has none, so it is tested before its
        // family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    kept = up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    return kept;
}

void Application::OverrideReachability(int reachability) { g_reachabilityOverride = reachability; }

std::vector<ScreenMode> Application::screenModes()
{
    std::vector<ScreenMode> modes;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return modes;
    SDL_Window* w = GameWindow();
    // SDL returns a negative index on failure; the first display is used then.
    int display = w ? std::max(0, SDL_GetWindowDisplayIndex(w)) : 0;
    int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        ScreenMode s{m.w, m.h, m.refresh_rate};
        // SDL may list one size and rate several times with different pixel formats, which
        // ScreenMode does not hold.
        if (std::find(modes.begin(), modes.end(), s) == modes.end()) modes.push_back(s);
    }
    return modes;
}

ScreenMode Application::currentScreenMode()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
    SDL_Window* w = GameWindow();
    SDL_DisplayMode m;
    if (SDL_GetCurrentDisplayMode(w ? std::max(0, SDL_GetWindowDisplayIndex(w)) : 0, &m) != 0) return {};
    return {m.w, m.h, m.refresh_rate};
}

bool Application::fullScreen()
{
    // The desktop full-screen flag contains this bit, so both kinds of full screen count.
    if (SDL_Window* w = GameWindow()) return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
    return g_fullScreen;
}

void Application::SetFullScreen(bool on)
{
    g_fullScreen = on;
    if (SDL_Window* w = GameWindow()) SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN : 0);
}

void Application::SetResolution(int width, int height, bool full)
{
    if (width <= 0 || height <= 0) return;
    g_fullScreen = full;
    SDL_Window* w = GameWindow();
    if (!w) return;
    if (full) {
        // Zero and null leave the refresh rate and driver data open, so SDL picks the closest mode
        // by size.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, got;
        int display = std::max(0, SDL_GetWindowDisplayIndex(w));
        // The mode is chosen before switching, as SDL applies it on entering full screen. If none
        // fits, the window keeps the mode it had.
        if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(w, &got);
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen is left first, so that the new size applies to an ordinary window.
        SDL_SetWindowFullscreen(w, 0);
        SDL_SetWindowSize(w, width, height);
    }
}

int Application::targetFrameRate() { return g_targetFrameRate; }
// Zero and negative values are all stored as -1; 60 stays 60.
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps <= 0 ? -1 : fps; }

}  // namespace plinthar
