/*
 * Decides when advertisements appear and turns them into tries for the meteorite ability.
 * AdmobManager shows an interstitial on a timer, while AdvertisementManager shows one when
 * placements or tool choices reach a random target, followed by a cooldown. For the ability, a
 * click on RewardAdButton spends a try or opens ADPanel, whose countdown ends in
 * GoogleAbils::ShowAd and a refill; GoogleReward refills it from a rewarded advertisement instead.
 * The two managers are reached through their Instance and survive scene changes, and TextWarningAD
 * reads the placement count from there. Callbacks can arrive late, so they hold a Ref or are
 * cleared in OnDestroy.
 */
#include "ads/advertising.h"

#include <sstream>

#include "catalogue/description_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace plinthar {

bool InternetReachable() { return Application::internetReachability() != NetworkReachability::NotReachable; }

namespace {

void ShowKey(Text* t, const std::string& key)
{
    if (t) t->SetKey(key);
}

// The key is cleared first so that the text no longer counts as a localised one; ShowKey sets it
// again when a translated text is wanted.
void ShowPlain(Text* t, const std::string& text)
{
    if (!t) return;
    t->localizationKey.clear();
    t->text = text;
}

}  // namespace

// ---- AdmobManager ----------------------------------------------------------------------------------

void AdmobManager::Awake()
{
    // A second manager removes its whole game object, including any other component on it, and
    // returns before it publishes itself or starts a routine.
    if (Instance && Instance.Get() != this) {
        Destroy(&gameObject());
        return;
    }
    DontDestroyOnLoad(&gameObject());
    Instance.Publish(this);
    if (InternetReachable()) {
        MobileAds::Initialize();
        Create();
    }
    StartRoutine(Periodic());
}

// Assigning the new advertisement destroys the previous one, so this must not run inside that
// one's callback. OnAdClosed therefore only sets renew_, and Update makes the replacement.
void AdmobManager::Create()
{
    interstitialAd_ = std::make_unique<InterstitialAd>(adUnitId);
    interstitialAd_->OnAdClosed = [this] {
        Log::Info("HandleRewardedAdClosed event received");
        renew_ = true;  // not from inside the closing advertisement's own call
    };
    interstitialAd_->LoadAd();
}

void AdmobManager::Update()
{
    if (!renew_) return;
    renew_ = false;
    Create();
}

// Waits before the first attempt, so nothing is shown in the first kPeriod. If the advertisement
// is not loaded when the wait ends, that turn is skipped and the next comes a full period later.
Routine AdmobManager::Periodic()
{
    for (;;) {
        co_await WaitForSeconds(kPeriod);
        Log::Info("coroutinue ad");
        ShowAd();
    }
}

void AdmobManager::ShowAd()
{
    AdmobManager* m = Instance;
    if (m && m->interstitialAd_ && m->interstitialAd_->IsLoaded()) m->interstitialAd_->Show();
}

void AdmobManager::OnDestroy()
{
    Instance.Withdraw(this);
    // The callback captures a bare this, so it is cut before the manager goes away.
    if (interstitialAd_) interstitialAd_->OnAdClosed = nullptr;
}

void AdmobManager::Describe(TypeBuilder<AdmobManager>& t)
{
    t.Field("adUnitId", &AdmobManager::adUnitId);
}

// ---- AdvertisementManager --------------------------------------------------------------------------

void AdvertisementManager::Awake()
{
    if (Instance && Instance.Get() != this) {
        Destroy(&gameObject());
        return;
    }
    DontDestroyOnLoad(&gameObject());
    Instance.Publish(this);
    // Published in a second place as well, so OnDestroy has to withdraw from both.
    AdsHost::s.Publish(this, this);
    MobileAds::Initialize();
    interstitialAd_ = std::make_unique<InterstitialAd>(adUnitId);  // requested at the first trigger
}

void AdvertisementManager::OnDestroy()
{
    Instance.Withdraw(this);
    AdsHost::s.Withdraw(this);
}

void AdvertisementManager::CountPlacement()
{
    ++spawnedObjects;
    CheckTarget();
}

// Both counts are compared only outside the cooldown, yet placements go on counting during it.
// With a target of 6 and 10 placements made meanwhile, the first check after the cooldown fires at
// once. The counts start over whether or not an advertisement could be shown.
void AdvertisementManager::CheckTarget()
{
    AdvertisementManager* m = Instance;
    if (!m || m->cooldown) return;
    if (m->spawnedObjects >= m->spawnedTarget) {
        ShowAd();
        RandomizeTarget(0);
    }
    if (m->choosedTools >= m->toolsTarget) {
        ShowAd();
        RandomizeTarget(1);
    }
}

// Both counters return to zero whichever one fired, so a placement advertisement also pushes back
// the one for tools. Only the target of the given type is drawn again; a type other than 0 or 1
// resets the counts alone.
void AdvertisementManager::RandomizeTarget(int type)
{
    AdvertisementManager* m = Instance;
    if (!m) return;
    m->spawnedObjects = 0;
    m->choosedTools = 0;
    if (type == 0) m->spawnedTarget = Random::Range(5, 9);
    else if (type == 1) m->toolsTarget = Random::Range(5, 9);
}

void AdvertisementManager::ShowAd()
{
    if (AdvertisementManager* m = Instance) m->Show();
}

void AdvertisementManager::Show()
{
    if (!InternetReachable() || !interstitialAd_) return;
    if (cooldown) {
        Log::Info("Advertisement: Admob ad cant be requested due to cooldown");
    } else {
        interstitialAd_->LoadAd();
        Log::Info("Advertisement: Admob ad has been requested");
    }
    Log::Info("Advertisement: Admob request has been sended");
    // The cooldown starts only after a real Show. An advertisement that is still loading returns
    // here, which leaves the next trigger free to try again.
    if (!interstitialAd_->IsLoaded()) {
        Log::Info("Advertisement: Ad not initialized");
        return;
    }
    interstitialAd_->Show();
    Log::Info("Advertisement: Show Admob");
    cooldown = true;
    StartRoutine(Cooldown());
}

Routine AdvertisementManager::Cooldown()
{
    Log::Info("Advertisement: Admob cooldown has been started");
    // Counted in real time, so a paused or slowed game does not stretch the cooldown.
    co_await WaitForSecondsRealtime(cooldownTime);
    cooldown = false;
    Log::Info("Advertisement: Admob cooldown has been ended");
}

void AdvertisementManager::Describe(TypeBuilder<AdvertisementManager>& t)
{
    t.Field("cooldownTime", &AdvertisementManager::cooldownTime);
    t.Field("cooldown", &AdvertisementManager::cooldown);
    t.Field("spawnedObjects", &AdvertisementManager::spawnedObjects);
    t.Field("spawnedTarget", &AdvertisementManager::spawnedTarget);
    t.Field("choosedTools", &AdvertisementManager::choosedTools);
    t.Field("toolsTarget", &AdvertisementManager::toolsTarget);
    t.Field("adUnitId", &AdvertisementManager::adUnitId);
}

// ---- GoogleAbils -----------------------------------------------------------------------------------

void GoogleAbils::Awake()
{
    MobileAds::Initialize();
    interstitialAdREW = std::make_unique<InterstitialAd>(adUnitId);
    // The object is made even when offline, so ShowAd can still request and show an advertisement
    // once the network is back.
    if (InternetReachable()) {
        interstitialAdREW->LoadAd();
        Log::Info("Advertisement: Admob ad has been requested");
    }
}

void GoogleAbils::ShowAd()
{
    if (!InternetReachable() || !interstitialAdREW) return;
    interstitialAdREW->LoadAd();
    // If nothing is ready at this moment the call only logs; it does not wait for the load.
    // ADPanel gives the tries in either case.
    if (interstitialAdREW->IsLoaded()) {
        interstitialAdREW->Show();
        Log::Info("Advertisement: Show Admob");
    } else {
        Log::Info("Advertisement: Ad not initialized");
    }
}

void GoogleAbils::OnDestroy() { interstitialAdREW.reset(); }

void GoogleAbils::Describe(TypeBuilder<GoogleAbils>& t)
{
    t.Field("adUnitId", &GoogleAbils::adUnitId);
    t.Operation("ShowAd", &GoogleAbils::ShowAd);
}

// ---- GoogleReward ----------------------------------------------------------------------------------

void GoogleReward::Start() { Load(); }

// Asks for one rewarded advertisement and keeps it for the next show. The answer may come after
// this component is destroyed, hence the Ref. On failure the slot stays as it was, and
// ShowRewardedInterstitialAd does nothing while it is empty.
void GoogleReward::Load()
{
    if (!InternetReachable()) return;
    Ref<GoogleReward> self = this;
    RewardedInterstitialAd::Load(adUnitId, [self](std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error) {
        if (!self) return;
        if (!ad) {
            Log::Info("Advertisement: rewarded ad failed to load: " + error);
            return;  // nothing is kept
        }
        ad->OnAdDidPresentFullScreenContent = [] { Log::Info("Rewarded ad presented"); };
        ad->OnAdFailedToPresentFullScreenContent = [](const std::string& e) { Log::Info("Rewarded ad failed to present: " + e); };
        ad->OnAdDidDismissFullScreenContent = [] { Log::Info("Rewarded ad dismissed"); };
        self->rewardedInterstitialAd = std::move(ad);
    });
}

void GoogleReward::ShowRewardedInterstitialAd()
{
    if (!rewardedInterstitialAd) return;
    // showing_ keeps the advertisement alive while it is on screen. It has to be moved out before
    // Load, whose callback stores the next one in the slot emptied here.
    showing_ = std::move(rewardedInterstitialAd);
    rewardedInterstitialAd.reset();
    Load();
    Ref<RewardAdButton> button = _adButton;
    // The reward's amount is only logged. The tries go to _maxTry through TryAdd, whatever the
    // amount is.
    showing_->Show([button](const AdReward& reward) {
        if (button) button->TryAdd();
        std::ostringstream line;
        line << reward.amount << " || Reward";
        Log::Info(line.str());
    });
}

void GoogleReward::OnDestroy()
{
    for (auto* ad : {&rewardedInterstitialAd, &showing_})
        if (*ad) {
            (*ad)->OnAdDidPresentFullScreenContent = nullptr;
            (*ad)->OnAdFailedToPresentFullScreenContent = nullptr;
            (*ad)->OnAdDidDismissFullScreenContent = nullptr;
        }
}

void GoogleReward::Describe(TypeBuilder<GoogleReward>& t)
{
    t.Field("adUnitId", &GoogleReward::adUnitId);
    t.Field("_adButton", &GoogleReward::_adButton);
    t.Operation("ShowRewardedInterstitialAd", &GoogleReward::ShowRewardedInterstitialAd);
}

// ---- RewardAdButton --------------------------------------------------------------------------------

void RewardAdButton::Awake()
{
    // Falls back to the Button on the same object when none has been assigned.
    if (!_adButton) _adButton = GetComponent<Button>();
    if (Button* b = _adButton.Get()) {
        Ref<RewardAdButton> self = this;
        b->onClick.AddListener([self] {
            if (self) self->ClickOnButton();
        });
    }
}

void RewardAdButton::SetInteractable(bool on)
{
    if (Button* b = _adButton.Get()) b->SetInteractable(on);
}

void RewardAdButton::OnEnable()
{
    ShowKey(_tryText.Get(), _adString);
    // The handle is kept so that OnDisable can stop the routine; each enable then starts one Tick
    // and not a further one beside it.
    tick_ = StartRoutine(Tick());
}

void RewardAdButton::OnDisable() { StopRoutine(tick_); }

// Keeps the button in step with the network and the cooldown. The cooldown counts passes of this
// loop, each _updateRate long, and stands still while offline or disabled. From 3 it shows 2, then
// 1, then _nullString at 0; the fourth pass clears the flag and the fifth refills the counter.
Routine RewardAdButton::Tick()
{
    for (;;) {
        if (InternetReachable()) {
            TryAndCdCheck();
            if (_coolDownFlag) {
                if (_coolDownLocal <= 0) {
                    _coolDownFlag = false;
                } else {
                    --_coolDownLocal;
                    ShowPlain(_cdText.Get(), _coolDownLocal > 0 ? std::to_string(_coolDownLocal) : _nullString);
                }
            } else {
                ShowPlain(_cdText.Get(), _nullString);
                // Refilled while idle, so that the next cooldown starts from the full length when
                // ADPanel raises the flag.
                _coolDownLocal = _coolDown;
            }
        } else {
            ShowKey(_nameText.Get(), _falseInternetString);
            SetInteractable(false);
        }
        co_await WaitForSecondsRealtime(_updateRate);
    }
}

// The button is blocked only when there are no tries and the cooldown runs; with tries left it
// works during a cooldown too. While selected is set it is not switched back on, because a chosen
// ability is still waiting to be used.
void RewardAdButton::TryAndCdCheck()
{
    ShowKey(_nameText.Get(), _nameString);
    if (_tryCount <= 0 && _coolDownFlag) SetInteractable(false);
    else if (!selected) SetInteractable(true);
}

void RewardAdButton::SetTryCount(int n)
{
    _tryCount = n;
    if (n <= 0) ShowKey(_tryText.Get(), _adString);
    else ShowPlain(_tryText.Get(), std::to_string(n));
}

// With tries left, one is spent right here, when the ability is chosen: 5 becomes 4 before
// anything is placed. Without tries the click opens the countdown panel, or does nothing if the
// cooldown is running.
void RewardAdButton::ClickOnButton()
{
    TryAndCdCheck();
    if (_tryCount > 0) {
        if (DescriptionManager* d = DescriptionManager::Instance) d->ShowDescription("Ability Hint", true);
        SetTryCount(_tryCount - 1);
        if (Spawner::Instance) Spawner::Instance->SetAbility(this);
        SetInteractable(false);
        // Keeps Tick from enabling the button again on its next pass; Used clears it.
        selected = true;
    } else if (!_coolDownFlag) {
        if (GameObject* panel = _adPanel.Get()) panel->SetActive(true);
        Log::Info("Click On Button AD");
    }
}

// Fills up to _maxTry and does not add to what is left: with 2 tries remaining the result is still
// _maxTry.
void RewardAdButton::TryAdd() { SetTryCount(_maxTry); }

void RewardAdButton::Used()
{
    // Enabled without looking at tries or network; the next Tick switches it off again if either
    // rules it out.
    SetInteractable(true);
    selected = false;
}

void RewardAdButton::Describe(TypeBuilder<RewardAdButton>& t)
{
    // The registered name is "reward" although the member is rewardTemplate, so a rename of one
    // must not be carried over to the other unthinkingly.
    t.Field("reward", &RewardAdButton::rewardTemplate);
    t.Field("selected", &RewardAdButton::selected);
    t.Field("_adButton", &RewardAdButton::_adButton);
    t.Field("_nameText", &RewardAdButton::_nameText);
    t.Field("_tryText", &RewardAdButton::_tryText);
    t.Field("_cdText", &RewardAdButton::_cdText);
    t.Field("_adPanel", &RewardAdButton::_adPanel);
    t.Field("_maxTry", &RewardAdButton::_maxTry);
    t.Field("_coolDown", &RewardAdButton::_coolDown);
    t.Field("_coolDownLocal", &RewardAdButton::_coolDownLocal);
    t.Field("_coolDownFlag", &RewardAdButton::_coolDownFlag);
    t.Field("_tryCount", &RewardAdButton::_tryCount);
    t.Operation("ClickOnButton", &RewardAdButton::ClickOnButton);
    t.Operation("TryAdd", &RewardAdButton::TryAdd);
}

// ---- ADPanel ---------------------------------------------------------------------------------------

void ADPanel::OnEnable() { routine_ = StartRoutine(Countdown()); }

void ADPanel::OnDisable() { StopRoutine(routine_); }

// Shows 4, 3, 2, 1, 0 for one real second each, so the advertisement is tried after five seconds
// even in a paused game. Closing the panel earlier stops the routine, and then neither the
// advertisement nor the tries come.
Routine ADPanel::Countdown()
{
    const std::string text = Text::Translate(_text);
    ShowPlain(_timerText.Get(), text);
    for (int n = 4; n >= 0; --n) {
        ShowPlain(_timerText.Get(), text + " " + std::to_string(n));
        co_await WaitForSecondsRealtime(1);
    }
    if (GoogleAbils* g = _googleAbils.Get()) g->ShowAd();
    if (RewardAdButton* b = _adButton.Get()) {
        b->TryAdd();
        // Starts the cooldown that Tick counts down. The fresh tries stay usable during it; it
        // only delays the next opening of this panel.
        b->_coolDownFlag = true;
    }
    // Has to be last: deactivating the panel calls OnDisable, which stops this very routine.
    gameObject().SetActive(false);
}

void ADPanel::Describe(TypeBuilder<ADPanel>& t)
{
    t.Field("_timerText", &ADPanel::_timerText);
    t.Field("_text", &ADPanel::_text);
    t.Field("_googleAbils", &ADPanel::_googleAbils);
    t.Field("_adButton", &ADPanel::_adButton);
}

// ---- TextWarningAD ---------------------------------------------------------------------------------

void TextWarningAD::Start()
{
    ShowPlain(_Count_Text.Get(), "");
    ShowPlain(_Text.Get(), "");
    StartRoutine(Watch());
}

// Shows the warning when fewer than 4 placements are left. With a target of 7 and 4 placed it
// shows 3; with 6 placed, 1 is left and the key "AD" replaces the number. The difference can go
// below zero when placements pile up during a cooldown, and that shows "AD" as well. Tool choices
// have no warning.
void TextWarningAD::Refresh()
{
    AdvertisementManager* m = AdvertisementManager::Instance;
    if (!m) return;
    _spawnObj = m->spawnedTarget - m->spawnedObjects;
    if (!m->cooldown && InternetReachable() && _spawnObj < 4) {
        if (_spawnObj <= 1) ShowKey(_Count_Text.Get(), "AD");
        else ShowPlain(_Count_Text.Get(), std::to_string(_spawnObj));
        ShowKey(_Text.Get(), "Advertisement after placements:");
    } else {
        ShowPlain(_Count_Text.Get(), "");
        ShowPlain(_Text.Get(), "");
    }
}

Routine TextWarningAD::Watch()
{
    // Ends for good once no manager is published, since only Start launches it.
    while (AdvertisementManager::Instance) {
        Refresh();
        co_await WaitForSecondsRealtime(0.1);
    }
}

void TextWarningAD::Describe(TypeBuilder<TextWarningAD>& t)
{
    t.Field("_Count_Text", &TextWarningAD::_Count_Text);
    t.Field("_Text", &TextWarningAD::_Text);
}

}  // namespace plinthar
