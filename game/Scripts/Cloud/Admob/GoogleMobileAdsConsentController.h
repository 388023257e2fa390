#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "services/ads/AdTypes.h"

namespace svc {
class ConsentService;
}

namespace selvane::keldwyn::ads {

// Asks the advertising client's consent service whether ads may be requested, and shows its forms.
class GoogleMobileAdsConsentController {
public:
    // Finds the consent service in the world at each use; without one, ads may never be requested.
    explicit GoogleMobileAdsConsentController(eng::World& world) : world(world) {}

    bool CanRequestAds() const;
    svc::ConsentStatus ConsentStatus() const;
    // Updates the consent information and shows the consent form when the service requires it;
    // onComplete(true) once the update and the form went through, false on an error.
    void GatherConsent(std::function<void(bool)> onComplete);
    // onComplete gets the error's message, or none.
    void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onComplete);
    void ResetConsentInformation();

    // The consent form is up: the player is reading it.
    bool FormShowing() const { return *formShowing; }

private:
    svc::ConsentService* Service() const;

    eng::World& world;
    // Shared with the service's callbacks, which may come after this controller is gone.
    std::shared_ptr<bool> formShowing = std::make_shared<bool>(false);
};

}  // namespace selvane::keldwyn::ads
