#pragma once

#include "game/Scripts/Canvas/Popup.h"

namespace selvane::keldwyn::ui {

// Asks the player to accept the terms of service and the privacy policy before the first start.
// Only Continue records the acceptance; after any other close it comes back at the next start.
class LegalPopup : public Popup {
public:
    // "HasAcceptLegal" = 1, flushed, then a plain close.
    void OnContinueBtnClicked();
    void OpenPrivacyPolicyUrl();
    void OpenTermsOfServiceUrl();

protected:
    void OnSaveTriggered() override {}
};

}  // namespace selvane::keldwyn::ui
