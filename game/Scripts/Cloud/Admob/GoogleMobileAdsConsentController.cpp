/*
 * Passes consent questions to the service, which is looked up in the world afresh at each call.
 * Gathering updates the consent information first, then either finishes because ads may already be
 * requested or goes on to the form. Each branch ends by calling onComplete, so a caller can wait
 * on it whatever happens. Without a service, ads may not be requested and the status is Unknown.
 */
#include "game/Scripts/Cloud/Admob/GoogleMobileAdsConsentController.h"

#include "services/ads/AdsClient.h"

namespace selvane::keldwyn::ads {

svc::ConsentService* GoogleMobileAdsConsentController::Service() const {
    return world.Find<svc::ConsentService>();
}

bool GoogleMobileAdsConsentController::CanRequestAds() const {
    const svc::ConsentService* service = Service();
    return service && service->CanRequestAds();
}

svc::ConsentStatus GoogleMobileAdsConsentController::ConsentStatus() const {
    const svc::ConsentService* service = Service();
    return service ? service->GetConsentStatus() : svc::ConsentStatus::Unknown;
}

void GoogleMobileAdsConsentController::GatherConsent(std::function<void(bool)> onComplete) {
    eng::Log::Info("Gathering consent.");
    svc::ConsentService* service = Service();
    if (!service) {
        eng::Log::Error("Consent error: no consent service in this run");
        onComplete(false);
        return;
    }
    // The service's callbacks come only while it lives, and it lives as long as the world.
    service->Update(svc::ConsentRequestParameters{false},
                    [service, showing = formShowing, onComplete](std::optional<svc::FormError> error) {
                        if (error) {
                            eng::Log::Error("Consent error: " + error->message);
                            onComplete(false);
                            return;
                        }
                        if (service->CanRequestAds()) {
                            eng::Log::Info("Consent has already been gathered or not required.");
                            onComplete(true);
                            return;
                        }
                        *showing = true;
                        // The flag is raised before this call and lowered first thing in the
                        // callback, so a form that finishes at once cannot leave it set, and
                        // onComplete finds it lowered on success and failure alike.
                        service->LoadAndShowConsentFormIfRequired(
                            [showing, onComplete](std::optional<svc::FormError> formError) {
                                *showing = false;
                                if (formError) {
                                    eng::Log::Error("Form showing failed: " + formError->message);
                                    onComplete(false);
                                    return;
                                }
                                // True here means that the form step ended without an error, not
                                // that consent was given; CanRequestAds answers that.
                                eng::Log::Info("Form showing succeeded.");
                                onComplete(true);
                            });
                    });
}

void GoogleMobileAdsConsentController::ShowPrivacyOptionsForm(
    std::function<void(std::optional<std::string>)> onComplete) {
    eng::Log::Info("Showing privacy options form.");
    svc::ConsentService* service = Service();
    if (!service) {
        onComplete("no consent service in this run");
        return;
    }
    // An empty optional tells the caller of success; otherwise it gets the error's message.
    service->ShowPrivacyOptionsForm([onComplete](std::optional<svc::FormError> error) {
        onComplete(error ? std::optional<std::string>(error->message) : std::nullopt);
    });
}

void GoogleMobileAdsConsentController::ResetConsentInformation() {
    if (svc::ConsentService* service = Service()) service->Reset();
}

}  // namespace selvane::keldwyn::ads
