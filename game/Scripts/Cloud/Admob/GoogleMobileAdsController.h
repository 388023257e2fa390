#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Cloud/Admob/GoogleMobileAdsConsentController.h"
#include "game/Scripts/Cloud/Admob/RewardedAdController.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::ads {

// The ads manager: the consent step, then a one-time start of the advertising client, and the
// rewarded ad that the ad buttons show. It lives for the whole run.
class GoogleMobileAdsController : public core::SceneSingleton<GoogleMobileAdsController> {
public:
    // Devices that get test ads: configuration.
    inline static std::vector<std::string> TestDeviceIds{};
    // How long the start waits for the consent service's answer, in seconds of real time; the time
    // the player spends on the consent form does not count.
    static constexpr double StartTimeLimit = 10.0;

    // Registers, then makes the consent controller and the rewarded ad.
    void Awake() override;
    // The rewarded ad's load timer runs on game time.
    void Update() override;

    // True when ads may be requested. Asks for consent when the service has none yet, and starts
    // the advertising client once allowed. Fails when the consent service has not answered within
    // StartTimeLimit, or when the run has no advertising client.
    eng::Task<bool> StartProcess();
    // The consent service's privacy-options form, from the settings.
    void OpenPrivacyOptions();
    // The advertising client's inspector; a development tool.
    void OpenAdInspector();

    GoogleMobileAdsConsentController& ConsentController() { return *consentController; }
    ads::RewardedAdController& RewardedAdController() { return *rewardedAdController; }
    // None: never started, or the start failed; false: under way; true: started.
    std::optional<bool> IsInitialized() const { return isInitialized; }

private:
    void InitializeClient();
    eng::Routine WaitForConsent(eng::TaskSource<bool> done);

    std::unique_ptr<GoogleMobileAdsConsentController> consentController;
    std::unique_ptr<ads::RewardedAdController> rewardedAdController;
    std::optional<bool> isInitialized;
};

}  // namespace selvane::keldwyn::ads
