/*
 * Loads the current settings into the toggles, holds the match paused, and passes each switch on
 * to the mixer or the session. The pause is a count kept by the match: Start adds one and
 * OnDestroy takes one back, so other pauses can overlap with this one. A missing service shows its
 * toggles as off and drops their changes.
 */
#include "game/Scripts/Canvas/GameScene/Game/PausePopup.h"

#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/MixerAudioManager.h"
#include "game/Scripts/Session/SessionManager.h"

namespace selvane::keldwyn::ui {

void PausePopup::Start() {
    const core::MixerAudioManager* mixer = core::MixerAudioManager::Instance();
    const core::SessionManager* session = core::SessionManager::Instance();
    // A volume is shown as on or off only: any level above 0, such as 0.3, counts as on.
    if (sounds) sounds->SetState(mixer && mixer->SoundFXVolume() > 0);
    if (musics) musics->SetState(mixer && mixer->MusicVolume() > 0);
    if (vibrations) vibrations->SetState(session && session->HasVibration());
    if (performance) performance->SetState(session && session->HasPerformanceMode());
    if (GameManager* match = GameManager::Instance()) {
        match->SetPauseCount(match->PauseCount() + 1);
        // Set only after the count was raised, so OnDestroy stays balanced if Start never ran or
        // found no match.
        paused = true;
    }
}

void PausePopup::OnDestroy() {
    // Only a popup that paused gives its pause back.
    if (!paused) return;
    if (GameManager* match = GameManager::Instance()) match->SetPauseCount(match->PauseCount() - 1);
}

void PausePopup::OnSoundsStateChanged(bool state) {
    if (core::MixerAudioManager* mixer = core::MixerAudioManager::Instance())
        mixer->SetSoundFXVolume(state ? 1 : 0);
}

void PausePopup::onMusicsStateChanged(bool state) {
    if (core::MixerAudioManager* mixer = core::MixerAudioManager::Instance())
        mixer->SetMusicVolume(state ? 1 : 0);
}

void PausePopup::OnVibrationStateChanged(bool state) {
    if (core::SessionManager* session = core::SessionManager::Instance()) session->SetHasVibration(state);
}

void PausePopup::OnPerformanceStateChanged(bool state) {
    if (core::SessionManager* session = core::SessionManager::Instance())
        session->SetHasPerformanceMode(state);
}

void PausePopup::ExitGame() {
    if (GameManager* match = GameManager::Instance()) match->Surrender();
    Close();
}

}  // namespace selvane::keldwyn::ui
