#pragma once
// Advertising: full-screen interstitials on a timer and after a number of
// placements, the rewarded meteorite ability whose tries an advertisement
// refills, its countdown panel and the label that warns an advertisement is
// near. Without a network nothing is requested or shown and the game goes on.
#include <memory>
#include <string>

#include "catalogue/spawner.h"  // RewardAbility
#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/services/ads.h"

namespace plinthar {

class Button;
class Text;
template <class T> class TypeBuilder;

/// Any network connection is up.
bool InternetReachable();

/// The periodic interstitial: every 300 s of game time, for the whole run.
class AdmobManager final : public Component {
public:
    static inline Published<AdmobManager> Instance;
    static constexpr float kPeriod = 300;
    std::string adUnitId = "plinthar-interstitial-periodic";

    static void ShowAd();
    bool hasAd() const { return static_cast<bool>(interstitialAd_); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<AdmobManager>& t);

private:
    void Create();
    Routine Periodic();
    std::unique_ptr<InterstitialAd> interstitialAd_;
    bool renew_ = false;
};

/// The placement interstitial: after `spawnedTarget` placements, then every 5 to 9.
class AdvertisementManager final : public Component, public AdsHost {
public:
    static inline Published<AdvertisementManager> Instance;
    int cooldownTime = 60;   // real seconds between two shown advertisements
    bool cooldown = false;
    int spawnedObjects = 0;
    int spawnedTarget = 15;
    int choosedTools = 0;    // nothing in the game counts tool choices
    int toolsTarget = 15;
    std::string adUnitId = "plinthar-interstitial-placements";

    static void CheckTarget();
    static void ShowAd();
    static void RandomizeTarget(int type);
    void CountPlacement() override;

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<AdvertisementManager>& t);

private:
    void Show();
    Routine Cooldown();
    std::unique_ptr<InterstitialAd> interstitialAd_;
};

/// The countdown panel's own interstitial.
class GoogleAbils final : public Component {
public:
    std::string adUnitId = "plinthar-interstitial-ability";
    void ShowAd();
    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<GoogleAbils>& t);

private:
    std::unique_ptr<InterstitialAd> interstitialAdREW;
};

class RewardAdButton;

/// A rewarded interstitial that refills the ability once watched through.
class GoogleReward final : public Component {
public:
    std::string adUnitId = "plinthar-rewarded-ability";
    Ref<RewardAdButton> _adButton;
    bool loaded() const { return static_cast<bool>(rewardedInterstitialAd); }

    void ShowRewardedInterstitialAd();
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<GoogleReward>& t);

private:
    void Load();
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd, showing_;
};

/// The meteorite ability's button: a number of tries; with none left an
/// advertisement's countdown refills them, followed by a cooldown.
class RewardAdButton final : public Component, public RewardAbility {
public:
    static constexpr float _updateRate = 1.0f;
    Ref<GameObject> rewardTemplate;  // "reward": the template placed (the meteorite)
    bool selected = false;
    Ref<Button> _adButton;
    Ref<Text> _nameText, _tryText, _cdText;
    Ref<GameObject> _adPanel;
    int _maxTry = 5;
    std::string _adString = "AD";
    std::string _nameString = "Meteorite";
    std::string _falseInternetString = "No Internet";
    std::string _nullString = " ";
    int _coolDown = 60;
    int _coolDownLocal = 60;
    bool _coolDownFlag = false;

    int TryCount() const { return _tryCount; }
    void SetTryCount(int n);
    void ClickOnButton();
    void TryAdd();
    void TryAndCdCheck();

    GameObject* reward() const override { return rewardTemplate.Get(); }
    void Used() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<RewardAdButton>& t);

private:
    Routine Tick();
    void SetInteractable(bool on);
    int _tryCount = 0;
    RoutineHandle tick_;
};

/// "Ads will start in:" 4 .. 0, then the advertisement and five tries.
class ADPanel final : public Component {
public:
    Ref<Text> _timerText;
    std::string _text = "Ads will start in:";
    Ref<GoogleAbils> _googleAbils;
    Ref<RewardAdButton> _adButton;

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<ADPanel>& t);

private:
    Routine Countdown();
    RoutineHandle routine_;
};

/// The number of placements left before the next advertisement, when few are left.
class TextWarningAD final : public Component {
public:
    Ref<Text> _Count_Text, _Text;
    int spawnLeft() const { return _spawnObj; }
    void Refresh();
    void Start() override;
    static void Describe(TypeBuilder<TextWarningAD>& t);

private:
    Routine Watch();
    int _spawnObj = 0;
};

/// The run's two advertisement managers (once per run) and, in a world with a
/// catalogue, the ability tab with its button, countdown panel and warning label.
void AddAdvertisingToScene();

}  // namespace plinthar
