/*
 * Runs the start of the ads: StartProcess settles consent first, InitializeClient starts the
 * advertising client once ads are allowed, and the client's answer requests the first rewarded ad.
 * Both services answer through callbacks that hold a Ref and look the component up again, because
 * an answer may come after it is gone. Awake has to run first, since it makes the two controllers
 * that later steps use without a null check.
 */
#include "game/Scripts/Cloud/Admob/GoogleMobileAdsController.h"

#include "services/ads/AdsClient.h"

namespace selvane::keldwyn::ads {

void GoogleMobileAdsController::Awake() {
    SceneSingleton::Awake();
    consentController = std::make_unique<GoogleMobileAdsConsentController>(GetWorld());
    // The component passes itself as the owner, which ties the ad's notifications to its own
    // lifetime.
    rewardedAdController = std::make_unique<ads::RewardedAdController>(GetWorld(), *this);
}

void GoogleMobileAdsController::Update() {
    rewardedAdController->loadAdTimer += GetWorld().DeltaTime();
}

eng::Task<bool> GoogleMobileAdsController::StartProcess() {
    eng::TaskSource<bool> done;
    svc::AdsClient* client = GetWorld().Find<svc::AdsClient>();
    if (!client) {
        done.Fail("Google Mobile Ads: no advertising client in this run");
        return done.GetTask();
    }
    client->SetAppPauseWhileCovered(true);
    // Set before either path can reach InitializeClient, so the configuration is in place when the
    // first ad is requested.
    client->SetRequestConfiguration(svc::RequestConfiguration{TestDeviceIds});
    // Consent that is already settled skips the form. The task then completes without waiting for
    // the client's initialization, so true means that ads may be requested, not that one is
    // loaded.
    if (consentController->CanRequestAds()) {
        InitializeClient();
        done.Complete(true);
        return done.GetTask();
    }
    eng::Log::Info("Google Mobile Ads gathering consent.");
    const eng::Ref<GoogleMobileAdsController> self = this;
    // The callback's own flag is ignored: CanRequestAds is asked again below and alone decides the
    // result.
    consentController->GatherConsent([self, done](bool) {
        GoogleMobileAdsController* manager = self.Get();
        if (!manager) {
            done.Fail("Google Mobile Ads: the ads manager is gone");
            return;
        }
        eng::Log::Info("Google Mobile Ads consent updated: " +
                       std::string(svc::NameOf(manager->consentController->ConsentStatus())));
        const bool allowed = manager->consentController->CanRequestAds();
        if (allowed) manager->InitializeClient();
        done.Complete(allowed);
    });
    // The consent service may answer inside GatherConsent; the watch is needed only while the task
    // is still open.
    if (!done.GetTask().Finished()) StartRoutine(WaitForConsent(done));
    return done.GetTask();
}

eng::Routine GoogleMobileAdsController::WaitForConsent(eng::TaskSource<bool> done) {
    const eng::Task<bool> start = done.GetTask();
    double waited = 0;
    while (!start.Finished()) {
        co_await eng::NextFrame();
        // Real time is counted, so a paused game still reaches the limit. With 4 s of waiting, a
        // minute on the form and 6 s more, waited is 10 and the limit is reached.
        if (!consentController->FormShowing()) waited += GetWorld().UnscaledDeltaTime();
        if (waited >= StartTimeLimit && !start.Finished()) {
            // A later answer still starts the client; the loading goes on without waiting for it.
            done.Fail("Google Mobile Ads: the consent service did not answer within " +
                      std::to_string(static_cast<int>(StartTimeLimit)) + " s; going on without ads for now");
        }
    }
}

void GoogleMobileAdsController::InitializeClient() {
    // Both false (under way) and true (started) stop a second start; only none lets the call
    // through.
    if (isInitialized.has_value()) return;
    svc::AdsClient* client = GetWorld().Find<svc::AdsClient>();
    if (!client) return;
    isInitialized = false;
    eng::Log::Info("Google Mobile Ads Initializing.");
    const eng::Ref<GoogleMobileAdsController> self = this;
    client->Initialize([self](std::optional<svc::InitializationStatus> status) {
        GoogleMobileAdsController* manager = self.Get();
        if (!manager) return;
        if (!status) {
            eng::Log::Error("Google Mobile Ads initialization failed.");
            // Back to none rather than false, so that a later call gets past the guard and can try
            // again.
            manager->isInitialized.reset();
            return;
        }
        for (const svc::AdapterStatus& adapter : status->adapters)
            eng::Log::Info("Adapter " + adapter.name + " is " + std::string(svc::NameOf(adapter.state)));
        eng::Log::Info("Google Mobile Ads initialization complete.");
        manager->isInitialized = true;
        manager->rewardedAdController->LoadAd();
    });
}

void GoogleMobileAdsController::OpenPrivacyOptions() {
    consentController->ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error)
            eng::Log::Error("Failed to show consent privacy form with error: " + *error);
        else
            eng::Log::Info("Privacy form opened successfully.");
    });
}

void GoogleMobileAdsController::OpenAdInspector() {
    eng::Log::Info("Opening ad Inspector.");
    svc::AdsClient* client = GetWorld().Find<svc::AdsClient>();
    if (!client) {
        eng::Log::Error("Ad Inspector failed to open with error: no advertising client in this run");
        return;
    }
    client->OpenAdInspector([](std::optional<svc::AdError> error) {
        if (error)
            eng::Log::Error("Ad Inspector failed to open with error: " + error->ToString());
        else
            eng::Log::Info("Ad Inspector opened successfully.");
    });
}

}  // namespace selvane::keldwyn::ads
