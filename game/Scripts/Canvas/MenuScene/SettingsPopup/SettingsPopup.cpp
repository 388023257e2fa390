/*
 * Fills the settings screen from the audio mixer, the session and the device, and passes each
 * change straight back to its owner. Start reads the current values into the toggles; afterwards
 * the handlers write in the other direction, and the popup keeps no copy of the settings. Managers
 * are looked up at the time of use, and an absent one makes its step do nothing, log an error or
 * use a fallback. The development actions change the save first, then save and notify in one call.
 */
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/SettingsPopup.h"

#include "engine/platform/Device.h"
#include "engine/platform/Shell.h"
#include "game/Scripts/Cloud/Admob/GoogleMobileAdsController.h"
#include "game/Scripts/Cloud/Authentication/AuthenticationManager.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/MixerAudioManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"

namespace selvane::keldwyn::ui {

namespace {

void Show(const eng::Ref<ToggleWidget>& toggle, bool on) {
    if (ToggleWidget* t = toggle.Get()) t->SetState(on);
}

}  // namespace

std::string SettingsPopup::GetPlayerId() {
    const cloud::CloudManager* bridge = cloud::CloudManager::Instance();
    return bridge ? bridge->GetPlayerId() : std::string(cloud::AuthenticationManager::LocalPlayerId);
}

void SettingsPopup::Start() {
    Popup::Start();
    if (const auto* mixer = core::MixerAudioManager::Instance()) {
        // A toggle has only two states, so a volume above 0 counts as on: 0.3 shows as on, and
        // switching it off and on again sets 1.0.
        Show(sounds, mixer->SoundFXVolume() > 0);
        Show(musics, mixer->MusicVolume() > 0);
    }
    if (const auto* session = core::SessionManager::Instance()) {
        Show(vibrations, session->HasVibration());
        Show(performance, session->HasPerformanceMode());
    }
    if (eng::loc::LocalizedText* version = versionLSE.Get()) {
        const eng::Device* device = GetWorld().Find<eng::Device>();
        // The app's own version fills in when the world has no device.
        version->SetArgument("0", device ? device->Version() : std::string(eng::AppVersion()));
        version->RefreshString();
    }
    // The prefix is for display only: CopyPlayerId copies the bare id.
    if (eng::ui::Text* id = playerId.Get()) id->text = std::string(PlayerIdPrefix) + GetPlayerId();
}

void SettingsPopup::OnSoundsStateChanged(bool state) {
    if (auto* mixer = core::MixerAudioManager::Instance()) mixer->SetSoundFXVolume(state ? 1.0f : 0.0f);
}

void SettingsPopup::onMusicsStateChanged(bool state) {
    if (auto* mixer = core::MixerAudioManager::Instance()) mixer->SetMusicVolume(state ? 1.0f : 0.0f);
}

void SettingsPopup::OnVibrationStateChanged(bool state) {
    if (auto* session = core::SessionManager::Instance()) session->SetHasVibration(state);
}

void SettingsPopup::OnPerformanceStateChanged(bool state) {
    if (auto* session = core::SessionManager::Instance()) session->SetHasPerformanceMode(state);
}

void SettingsPopup::CopyPlayerId() {
    eng::Shell* shell = GetWorld().Find<eng::Shell>();
    // A missing shell and a failed copy end in the same log line; the order of the tests keeps a
    // null shell from being used.
    if (!shell || !shell->SetClipboardText(GetPlayerId()))
        eng::Log::Error("Settings: the player id was not copied");
}

void SettingsPopup::OpenUrl(const std::string& url) {
    eng::Shell* shell = GetWorld().Find<eng::Shell>();
    if (!shell) {
        eng::Log::Error("Settings: no shell to open " + url);
        return;
    }
    shell->OpenUrl(url);
}

void SettingsPopup::OpenPrivacyOptions() {
    if (auto* ads = ads::GoogleMobileAdsController::Instance())
        ads->OpenPrivacyOptions();
    else
        eng::Log::Error("Settings: no ads controller for the privacy options");
}

void SettingsPopup::StartTuto() {
    // The battle's data is set before the scene change is asked for, so the new scene does not
    // start from the previous battle's settings.
    if (auto* data = core::GameData::Instance()) data->InitGameData(0, 0, false, false, false);
    if (auto* session = core::SessionManager::Instance()) session->GoToScene(core::ESceneName::GameScene);
}

#if KELDWYN_DEVELOPMENT

void SettingsPopup::ResetSave() {
    auto* save = core::SaveController::Instance();
    if (!save) return;
    save->Clear();
    save->SaveAndInvoke(true);
}

void SettingsPopup::GiveGold() {
    auto* save = core::SaveController::Instance();
    if (!save) return;
    save->AddGold(1000);
    save->SaveAndInvoke(false);
}

void SettingsPopup::GiveGem() {
    auto* save = core::SaveController::Instance();
    if (!save) return;
    save->AddGem(100);
    save->SaveAndInvoke(false);
}

void SettingsPopup::AddLevel() {
    auto* save = core::SaveController::Instance();
    if (!save) return;
    // With 7 as the last stage id, stage 8 is recorded, so repeated use moves on one stage at a
    // time.
    save->AddAdventureVictory(save->GetLastAdventureStageId() + 1, 3);
    save->SaveAndInvoke(false);
}

#endif

}  // namespace selvane::keldwyn::ui
