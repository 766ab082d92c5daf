#pragma once
// Application services: version, system language, quitting, the browser,
// network reachability, screen modes, full screen and the frame-rate cap.
// (The application log and its subscriptions are in platform/core/log.h.)
#include <functional>
#include <string>
#include <vector>

namespace plinthar {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct ScreenMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz, 0 when unknown
    bool operator==(const ScreenMode&) const = default;
};

class Application {
public:
    /// The game's version ("0.1.0").
    static const std::string& version();
    /// The system's language as a lower-case ISO 639-1 code ("en", "ru", "uk");
    /// "en" when the system says nothing. $PLINTHAR_LANGUAGE overrides it.
    static std::string systemLanguage();
    /// For tests: answer `code` from now on ("" goes back to asking the system).
    static void OverrideSystemLanguage(std::string code);

    /// Ends the game at the end of the current frame.
    static void Quit();

    /// Runs when the system is about to send the game to the background (it may
    /// be ended there without further notice); set by the game.
    static inline std::function<void()> onWillEnterBackground;
    /// Called by the event pump when the system says so.
    static void WillEnterBackground()
    {
        if (onWillEnterBackground) onWillEnterBackground();
    }

    /// Opens an http or https address in the system's browser. Other schemes
    /// are refused. Without a window (headless runs) the address is only logged.
    /// Returns whether it was handed to the system.
    static bool OpenURL(const std::string& url);
    /// Opens a folder of the game's data in the system's file browser (only
    /// folders inside the data folder). Same rules as OpenURL without a window.
    static bool OpenFolder(const std::string& path);
    /// The last address or folder asked for (scripts and tests check it).
    static const std::string& lastOpened();

    /// Whether any network connection is up. $PLINTHAR_OFFLINE=1 forces
    /// NotReachable; tests may override it.
    static NetworkReachability internetReachability();
    static void OverrideReachability(int reachability);  // -1 = ask the system

    /// Full-screen modes of the display the game is on, largest first; empty
    /// without a window.
    static std::vector<ScreenMode> screenModes();
    static ScreenMode currentScreenMode();
    static bool fullScreen();
    static void SetFullScreen(bool on);
    /// Changes the window (or full-screen mode) size.
    static void SetResolution(int width, int height, bool fullScreen);

    /// Frames per second the main loop aims at; -1 = the loop's own default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace plinthar
