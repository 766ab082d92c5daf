/*
 * Runs full-screen ads as small state machines driven by MobileAds::Update. Load requests put a
 * due time in shared state, and Update completes those whose time has come. Show hands the ad's
 * state to a single shown slot through Present, so one ad at a time can be on screen. Closing goes
 * through CloseShownAd and FinishShown, which empty the slot and queue the callbacks for the next
 * Update. Each state points back to its owner, and that pointer is cleared on Destroy, so a queued
 * callback can tell that its ad object is gone.
 */
#include "platform/services/ads.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/application.h"

namespace plinthar {

// An interstitial goes from Idle through Loading, Loaded and Showing to Used. A failed load
// returns it to Idle, and LoadAd accepts it again from Idle or Used. A rewarded ad starts at
// Loaded, because its state is created only once the load has succeeded.
enum class AdStatus { Idle, Loading, Loaded, Showing, Used };

struct InterstitialAd::State {
    std::string adUnitId;
    AdStatus status = AdStatus::Idle;
    // Real time at which the load completes; it counts only while status is Loading.
    double due = 0;
    InterstitialAd* owner = nullptr;  // cleared when the owner goes away
};

struct RewardedInterstitialAd::State {
    std::string adUnitId;
    AdStatus status = AdStatus::Loaded;
    RewardedInterstitialAd* owner = nullptr;
    // Kept from Show until the reward is paid after the close.
    std::function<void(const AdReward&)> rewarded;
};

namespace {

struct PendingRewardedLoad {
    std::string adUnitId;
    double due = 0;
    RewardedInterstitialAd::LoadCallback done;
};

// The ad on screen. At most one of the two pointers is set, and both are null when the screen is
// free.
struct Shown {
    std::shared_ptr<InterstitialAd::State> interstitial;
    std::shared_ptr<RewardedInterstitialAd::State> rewarded;
    double closeDue = -1;  // real time of the timed close, -1 = the player closes it
    bool closing = false;
    explicit operator bool() const { return interstitial || rewarded; }
};

struct Ads {
    AdsSettings settings;
    bool initialized = false;
    std::vector<std::function<void()>> initCallbacks;
    bool initPending = false;
    // Weak references, so this list does not keep the state of a destroyed ad alive.
    std::vector<std::weak_ptr<InterstitialAd::State>> interstitials;
    std::vector<PendingRewardedLoad> rewardedLoads;
    Shown shown;
    std::vector<std::function<void()>> events;  // raised at the next Update
    MobileAds::Presenter presenter;
};

Ads& A()
{
    static Ads a;
    return a;
}

double Now() { return Time::unscaledTimeAsDouble(); }

bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

void Raise(std::function<void()> e) { A().events.push_back(std::move(e)); }

// An empty result means success. It is asked when a load falls due, not when it is requested, so a
// network lost during the wait still fails the load.
std::string LoadFailure()
{
    if (!Online()) return "No network connection";
    if (A().settings.failLoads) return "No fill";
    return "";
}

// The slot is overwritten, so callers check first that nothing is shown.
void Present(Shown s, const std::string& adUnitId)
{
    Ads& a = A();
    a.shown = std::move(s);
    bool panel = a.settings.mode == AdsMode::Desktop && a.presenter.open;
    if (a.settings.mode == AdsMode::Desktop && !a.presenter.open)
        Log::Once(LogLevel::Warning, "Advertising: no placeholder panel is available; shown ads close by themselves");
    // -1 leaves the close to the panel. Otherwise it is timed: shown at 12.0 with showSeconds 0.5,
    // the ad is due to close at 12.5.
    a.shown.closeDue = panel ? -1 : Now() + a.settings.showSeconds;
    // The slot is already filled here, so the close action works even if the panel calls it at
    // once.
    if (panel) a.presenter.open(adUnitId, [] { MobileAds::CloseShownAd(); });
}

void FinishShown()
{
    Ads& a = A();
    Shown s = std::move(a.shown);
    // Emptied before the presenter is called, so a CloseShownAd made from its close function finds
    // nothing to close and returns false.
    a.shown = {};
    if (a.presenter.close && a.settings.mode == AdsMode::Desktop) a.presenter.close();
    if (auto st = s.interstitial) {
        st->status = AdStatus::Used;
        Raise([st] {
            if (st->owner && st->owner->OnAdClosed) st->owner->OnAdClosed();
        });
    }
    if (auto st = s.rewarded) {
        st->status = AdStatus::Used;
        Raise([st] {
            // The reward comes before the dismissal. Both are checked on delivery, since the ad
            // may be destroyed between the close and this call, or by the reward callback itself.
            if (st->rewarded) st->rewarded(AdReward{});
            if (st->owner && st->owner->OnAdDidDismissFullScreenContent) st->owner->OnAdDidDismissFullScreenContent();
        });
    }
}

}  // namespace

// ---- MobileAds ------------------------------------------------------------------

void MobileAds::Initialize(std::function<void()> done)
{
    Ads& a = A();
    if (done) a.initCallbacks.push_back(std::move(done));
    a.initPending = true;
}

bool MobileAds::initialized() { return A().initialized; }
void MobileAds::Configure(AdsSettings settings) { A().settings = settings; }
const AdsSettings& MobileAds::settings() { return A().settings; }

bool MobileAds::CloseShownAd()
{
    Ads& a = A();
    if (!a.shown || a.shown.closing) return false;
    a.shown.closing = true;
    FinishShown();
    return true;
}

bool MobileAds::adShowing() { return static_cast<bool>(A().shown); }
void MobileAds::SetPresenter(Presenter presenter) { A().presenter = std::move(presenter); }

void MobileAds::Update()
{
    Ads& a = A();
    double now = Now();
    // Events raised by the last frame's calls come first, in order.
    auto events = std::move(a.events);
    // Callbacks that raise further events fill this emptied list, which waits for the next Update,
    // so the list being walked does not change.
    a.events.clear();
    for (auto& e : events) e();

    if (a.initPending) {
        // Cleared before the callbacks run, so an Initialize called from one of them is kept for
        // the next Update.
        a.initPending = false;
        a.initialized = true;
        auto callbacks = std::move(a.initCallbacks);
        a.initCallbacks.clear();
        for (auto& c : callbacks) c();
    }

    a.interstitials.erase(std::remove_if(a.interstitials.begin(), a.interstitials.end(),
                                         [](const auto& w) { return w.expired(); }),
                          a.interstitials.end());
    // Walks a copy, because a callback may create another InterstitialAd and so grow the real
    // list, which would invalidate the iterators.
    for (auto& w : std::vector(a.interstitials)) {
        auto st = w.lock();
        if (!st || st->status != AdStatus::Loading || now < st->due) continue;
        std::string error = LoadFailure();
        if (error.empty()) {
            st->status = AdStatus::Loaded;
            if (st->owner && st->owner->OnAdLoaded) st->owner->OnAdLoaded();
        } else {
            st->status = AdStatus::Idle;
            if (st->owner && st->owner->OnAdFailedToLoad) st->owner->OnAdFailedToLoad(error);
        }
    }

    // The index moves on only past loads that are not due; erasing one brings its successor to the
    // same index. With due times 5.0 and 4.0 at time 4.5, the first stays and the second
    // completes.
    for (size_t i = 0; i < a.rewardedLoads.size();) {
        if (now < a.rewardedLoads[i].due) {
            ++i;
            continue;
        }
        // Taken out of the list before its callback runs, since the callback may call Load and
        // reallocate the vector.
        PendingRewardedLoad load = std::move(a.rewardedLoads[i]);
        a.rewardedLoads.erase(a.rewardedLoads.begin() + long(i));
        std::string error = LoadFailure();
        if (!load.done) continue;
        if (!error.empty()) {
            load.done(nullptr, error);
            continue;
        }
        auto st = std::make_shared<RewardedInterstitialAd::State>();
        st->adUnitId = load.adUnitId;
        // The callback receives the owning pointer; if it keeps no copy, the ad is destroyed when
        // the call ends.
        load.done(std::make_shared<RewardedInterstitialAd>(st), "");
    }

    // Comes last, so the closing callbacks queued here run in the following Update.
    if (a.shown && !a.shown.closing && a.shown.closeDue >= 0 && now >= a.shown.closeDue) CloseShownAd();
}

void MobileAds::Reset()
{
    Ads& a = A();
    Presenter p = std::move(a.presenter);
    // Settings return to their defaults, and queued events, pending loads and callbacks are
    // dropped without running. Only the presenter survives.
    a = Ads{};
    a.presenter = std::move(p);
}

// ---- InterstitialAd ---------------------------------------------------------------

InterstitialAd::InterstitialAd(std::string adUnitId) : state_(std::make_shared<State>())
{
    state_->adUnitId = std::move(adUnitId);
    state_->owner = this;
    A().interstitials.push_back(state_);
}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd()
{
    if (!state_ || state_->status == AdStatus::Loading || state_->status == AdStatus::Loaded ||
        state_->status == AdStatus::Showing)
        return;
    state_->status = AdStatus::Loading;
    state_->due = Now() + A().settings.loadSeconds;
}

bool InterstitialAd::IsLoaded() const { return state_ && state_->status == AdStatus::Loaded; }

void InterstitialAd::Show()
{
    // When another ad is on screen this one stays Loaded and can be shown later.
    if (!IsLoaded() || A().shown) return;
    state_->status = AdStatus::Showing;
    auto st = state_;
    // Queued before Present, so the opening event precedes the closing one even if the panel
    // closes immediately.
    Raise([st] {
        if (st->owner && st->owner->OnAdOpening) st->owner->OnAdOpening();
    });
    Shown s;
    s.interstitial = state_;
    Present(std::move(s), state_->adUnitId);
}

void InterstitialAd::Destroy()
{
    if (!state_) return;
    // The owner is cleared before closing, so the events queued by the close, and those still
    // waiting, skip this object's callbacks.
    state_->owner = nullptr;
    if (A().shown.interstitial == state_) MobileAds::CloseShownAd();
    state_.reset();
}

const std::string& InterstitialAd::adUnitId() const
{
    static const std::string none;
    return state_ ? state_->adUnitId : none;
}

// ---- RewardedInterstitialAd -------------------------------------------------------

void RewardedInterstitialAd::Load(const std::string& adUnitId, LoadCallback done)
{
    // Requests are not merged: two calls for the same ad unit give two loads and two callbacks.
    A().rewardedLoads.push_back({adUnitId, Now() + A().settings.loadSeconds, std::move(done)});
}

// The state must not be null. It takes this object as its owner, so a state belongs to one ad
// object.
RewardedInterstitialAd::RewardedInterstitialAd(std::shared_ptr<State> state) : state_(std::move(state))
{
    state_->owner = this;
}

RewardedInterstitialAd::~RewardedInterstitialAd() { Destroy(); }

void RewardedInterstitialAd::Show(std::function<void(const AdReward&)> rewarded)
{
    if (!state_) return;
    auto st = state_;
    // A refusal is reported through an event too, and an ad refused because another is on screen
    // stays Loaded for a later try.
    if (st->status != AdStatus::Loaded || A().shown) {
        std::string why = st->status == AdStatus::Loaded ? "another advertisement is on screen" : "this advertisement was shown already";
        Raise([st, why] {
            if (st->owner && st->owner->OnAdFailedToPresentFullScreenContent) st->owner->OnAdFailedToPresentFullScreenContent(why);
        });
        return;
    }
    st->status = AdStatus::Showing;
    st->rewarded = std::move(rewarded);
    Raise([st] {
        if (st->owner && st->owner->OnAdDidPresentFullScreenContent) st->owner->OnAdDidPresentFullScreenContent();
    });
    Shown s;
    s.rewarded = st;
    Present(std::move(s), st->adUnitId);
}

void RewardedInterstitialAd::Destroy()
{
    if (!state_) return;
    state_->owner = nullptr;
    state_->rewarded = nullptr;  // its reward belongs to whoever is going away
    if (A().shown.rewarded == state_) MobileAds::CloseShownAd();
    state_.reset();
}

const std::string& RewardedInterstitialAd::adUnitId() const
{
    static const std::string none;
    return state_ ? state_->adUnitId : none;
}

}  // namespace plinthar
