#pragma once
// Advertising: the interface the game uses for full-screen advertisements, as
// a mobile advertising SDK offers it (initialise once; interstitials per ad
// unit: request, loaded, show, closed; rewarded interstitials: load with a
// completion, show with a reward, presented / failed / dismissed events).
//
// The desktop stand-in behind it loads an advertisement in `loadSeconds` of
// real time (when the network is reachable) and shows an in-game placeholder
// panel with a close button; closing it raises the closed / dismissed events.
// In the offline test mode no panel is drawn: a shown advertisement closes
// itself after `showSeconds` (or at CloseShownAd). Events are raised on the
// main thread at the start of a frame, never inside the call that caused them.
#include <functional>
#include <memory>
#include <string>

namespace plinthar {

enum class AdsMode {
    Desktop,  // the placeholder panel, closed by the player
    Offline,  // tests and --headless: no panel, timed closing
};

struct AdsSettings {
    AdsMode mode = AdsMode::Desktop;
    float loadSeconds = 1.0f;  // real seconds from a request to "loaded"
    float showSeconds = 0.5f;  // real seconds a shown ad stays up in Offline mode
    bool failLoads = false;    // every load fails (to test the failure paths)
};

struct AdReward {
    std::string type = "coins";
    double amount = 1;
};

class MobileAds {
public:
    /// Initialises the advertising service; `done` runs on the next frame.
    static void Initialize(std::function<void()> done = {});
    static bool initialized();
    static void Configure(AdsSettings settings);
    static const AdsSettings& settings();
    /// Closes the advertisement on screen (the placeholder's close button).
    static bool CloseShownAd();
    /// True while an advertisement covers the game.
    static bool adShowing();
    /// The placeholder panel: opened with the ad unit and a close action, then closed.
    struct Presenter {
        std::function<void(const std::string& adUnitId, std::function<void()> close)> open;
        std::function<void()> close;
    };
    static void SetPresenter(Presenter presenter);
    /// Advances loading and showing (the services system calls it every frame).
    static void Update();
    static void Reset();
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    /// Requests an advertisement; ignored while one is loading or loaded.
    void LoadAd();
    bool IsLoaded() const;
    /// Shows it when loaded (then it is used up); otherwise does nothing.
    void Show();
    void Destroy();
    const std::string& adUnitId() const;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    struct State;

private:
    std::shared_ptr<State> state_;
};

class RewardedInterstitialAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error)>;
    /// Loads one for the ad unit; the callback gets it, or nullptr and the reason.
    static void Load(const std::string& adUnitId, LoadCallback done);

    ~RewardedInterstitialAd();
    /// Shows it once; `rewarded` runs when the player has watched it through.
    void Show(std::function<void(const AdReward&)> rewarded);
    void Destroy();
    const std::string& adUnitId() const;

    std::function<void()> OnAdDidPresentFullScreenContent;
    std::function<void(const std::string& error)> OnAdFailedToPresentFullScreenContent;
    std::function<void()> OnAdDidDismissFullScreenContent;

    struct State;
    explicit RewardedInterstitialAd(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> state_;
};

}  // namespace plinthar
