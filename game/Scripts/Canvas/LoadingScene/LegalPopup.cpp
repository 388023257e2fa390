/*
 * Stores the player's consent and opens the two legal pages in the shell. Continue writes the flag
 * that LoadingPage reads at start-up, then closes, and that close is what lets the loading begin.
 */
#include "game/Scripts/Canvas/LoadingScene/LegalPopup.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Shell.h"
#include "game/Scripts/Utils/Constants.h"

namespace selvane::keldwyn::ui {

namespace {

void Open(eng::World& world, const std::string& url) {
    if (auto* shell = world.Find<eng::Shell>())
        shell->OpenUrl(url);
    else
        eng::Log::Error("No shell to open a web page with");
}

}  // namespace

void LegalPopup::OnContinueBtnClicked() {
    if (auto* preferences = GetWorld().Find<eng::Preferences>()) {
        preferences->SetInt(core::Constants::PlayerPrefLegalKey, 1);
        preferences->Flush();
    } else {
        eng::Log::Error("No preferences store: the accepted terms are not kept");
    }
    // Closes even when nothing could be stored: this start goes on, and the next one asks again.
    CloseByActionId(0);
}

void LegalPopup::OpenPrivacyPolicyUrl() {
    Open(GetWorld(), core::Constants::UrlPrivacyPolicy);
}

void LegalPopup::OpenTermsOfServiceUrl() {
    Open(GetWorld(), core::Constants::UrlTermsOfService);
}

}  // namespace selvane::keldwyn::ui
