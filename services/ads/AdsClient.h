#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "services/ads/AdScreen.h"
#include "services/ads/AdTypes.h"

namespace eng {
class Preferences;
}

namespace svc {

class SdkThread;

// How the simulated advertising service behaves. Headless runs choose the outcome of every ad with
// --ads: always (watched to the end), never (closed before the reward) or fail (no ad ever loads).
enum class AdOutcome { Always, Never, Fail };
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name);

struct AdsSimulation {
    AdOutcome outcome = AdOutcome::Always;
    bool showFails = false;           // a loaded ad fails to open full screen
    bool consentRequired = true;      // the player lives where consent must be asked
    bool consentUpdateFails = false;  // the consent service cannot be reached (offline)
    bool consentFormFails = false;    // the consent form cannot be shown
    // How long the service takes to answer a load, an initialisation or a consent update.
    std::chrono::milliseconds latency{30};
};

class ConsentService;

// A rewarded ad, loaded and not yet shown. Its notifications may be raised after a listener's owner
// is gone: bind listeners to their component. Everything is raised on the main loop.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    eng::Event<AdValue> OnAdPaid;
    eng::Event<> OnAdImpressionRecorded;
    eng::Event<> OnAdClicked;
    eng::Event<> OnAdFullScreenContentOpened;
    eng::Event<> OnAdFullScreenContentClosed;
    eng::Event<AdError> OnAdFullScreenContentFailed;

    // Loaded, not shown yet, not destroyed.
    bool CanShowAd() const;
    // Covers the game; onReward comes (on the main loop) before OnAdFullScreenContentClosed when the ad
    // is watched to its end. An ad that cannot be shown raises OnAdFullScreenContentFailed instead.
    void Show(std::function<void(Reward)> onReward);
    // No notification is raised after it.
    void Destroy();
    bool Destroyed() const { return destroyed; }
    const std::string& ResponseInfo() const { return responseInfo; }

private:
    friend class AdsClient;
    struct Private {};

public:
    RewardedAd(Private, std::shared_ptr<SdkThread> sdk, std::shared_ptr<AdScreen> screen,
               AdsSimulation simulation, std::string responseInfo);

private:
    std::shared_ptr<SdkThread> sdk;
    std::shared_ptr<AdScreen> screen;
    AdsSimulation simulation;
    std::string responseInfo;
    bool shown = false;
    bool destroyed = false;
};

// The advertising client, simulated: the operations a mobile advertising SDK offers, with rewarded ads
// only. Completions may be worked out on the service's own thread; each callback is posted to the main
// loop. Main thread only.
class AdsClient {
public:
    AdsClient(AdsSimulation simulation, std::shared_ptr<AdScreen> screen, ConsentService& consent);
    ~AdsClient();
    AdsClient(const AdsClient&) = delete;
    AdsClient& operator=(const AdsClient&) = delete;

    // Whether the app pauses while a full-screen ad covers it; it matters on phones only, the desktop
    // game keeps running under the ad.
    void SetAppPauseWhileCovered(bool pause) { pauseWhileCovered = pause; }
    bool AppPausesWhileCovered() const { return pauseWhileCovered; }
    void SetRequestConfiguration(RequestConfiguration configuration) {
        requestConfiguration = std::move(configuration);
    }
    const RequestConfiguration& GetRequestConfiguration() const { return requestConfiguration; }

    // Starts the client; the callback gets each adapter's state (none when the start failed).
    void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete);
    // The development inspector of the ad setup; the callback gets an error or none once it closes.
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed);
    // Exactly one of the two arguments of the callback is set.
    void LoadRewardedAd(std::string adUnitId, AdRequest request,
                        std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> onLoaded);

    const AdsSimulation& Simulation() const { return simulation; }
    void SetSimulation(const AdsSimulation& s) { simulation = s; }

private:
    AdsSimulation simulation;
    std::shared_ptr<AdScreen> screen;
    ConsentService& consent;
    std::shared_ptr<SdkThread> sdk;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    RequestConfiguration requestConfiguration;
    bool pauseWhileCovered = false;
    int loads = 0;
};

// The consent service, simulated: it keeps the player's choice in the preferences store
// ("AdsConsentChoice") and asks again after a reset. Callbacks are posted to the main loop. Main thread
// only.
class ConsentService {
public:
    ConsentService(AdsSimulation simulation, eng::Preferences* preferences, std::shared_ptr<AdScreen> screen);
    ~ConsentService();
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    // Refreshes the consent status; the callback gets an error or none.
    void Update(ConsentRequestParameters parameters, std::function<void(std::optional<FormError>)> onUpdated);
    // True once the player chose (either way: a refusal still allows ads that are not personalised) or
    // where no consent is needed; false while unknown, required, or after a failed update.
    bool CanRequestAds() const;
    ConsentStatus GetConsentStatus() const { return status; }
    // Shows the form only when the status says it is required; the callback gets an error or none.
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onDismissed);
    // The form again, from the settings, so the player can change the choice.
    void ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> onDismissed);
    // Forgets the stored choice.
    void Reset();
    // The last choice: personalised ads or not.
    bool Personalised() const;

    void SetSimulation(const AdsSimulation& s) { simulation = s; }

private:
    void ShowForm(std::function<void(std::optional<FormError>)> onDismissed);

    AdsSimulation simulation;
    eng::Preferences* preferences;
    std::shared_ptr<AdScreen> screen;
    std::shared_ptr<SdkThread> sdk;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ConsentStatus status = ConsentStatus::Unknown;
};

}  // namespace svc
