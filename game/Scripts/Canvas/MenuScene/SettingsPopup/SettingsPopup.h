#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Canvas/Widgets/ToggleWidget.h"

namespace selvane::keldwyn::ui {

// The settings of the home scene: sound effects, music, vibration and performance mode, the version
// and the player id (which can be copied), the legal and support pages, the ads privacy options and
// a replay of the tutorial battle. The toggles show the settings as they were when it opened.
class SettingsPopup : public Popup {
public:
    // Set in the template.
    eng::Ref<ToggleWidget> sounds;
    eng::Ref<ToggleWidget> musics;
    eng::Ref<ToggleWidget> vibrations;
    eng::Ref<ToggleWidget> performance;
    eng::Ref<eng::ui::Text> playerId;
    // Its string takes the version as "0".
    eng::Ref<eng::loc::LocalizedText> versionLSE;
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
    std::string supportUrl;

    static constexpr std::string_view PlayerIdPrefix = "Player ID: ";

    // The base step, then the toggles (without their change events), the version and the player id.
    void Start() override;

    // Bound to the toggles' change events. A volume switched on is full, whatever it was before.
    void OnSoundsStateChanged(bool state);
    void onMusicsStateChanged(bool state);
    void OnVibrationStateChanged(bool state);
    void OnPerformanceStateChanged(bool state);

    // Bound to buttons.
    void CopyPlayerId();
    void OpenPrivacyPolicyUrl() { OpenUrl(privacyPolicyUrl); }
    void OpenTermsOfServiceUrl() { OpenUrl(termsOfServiceUrl); }
    void OpenSupportUrl() { OpenUrl(supportUrl); }
    void OpenPrivacyOptions();
    // The tutorial battle again, without benedictions; the progress stays as it is.
    void StartTuto();

#if KELDWYN_DEVELOPMENT
    // Development builds only, each followed by a save. A reset also sends the fresh save to the
    // cloud at once.
    void ResetSave();
    void GiveGold();
    void GiveGem();
    // The stage after the last one won, won with three stars.
    void AddLevel();
#endif

    // The signed-in player's id: "LocalPlayerId" until a sign-in succeeded in this run.
    static std::string GetPlayerId();

protected:
    void OnSaveTriggered() override {}

private:
    void OpenUrl(const std::string& url);
};

}  // namespace selvane::keldwyn::ui
