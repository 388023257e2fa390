#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Canvas/Widgets/ToggleWidget.h"

namespace selvane::keldwyn::ui {

// Pauses the match while it exists, offers the sound, music, vibration and performance switches
// and the surrender.
class PausePopup : public Popup {
public:
    // Set in the template.
    eng::Ref<ToggleWidget> sounds;
    eng::Ref<ToggleWidget> musics;
    eng::Ref<ToggleWidget> vibrations;
    eng::Ref<ToggleWidget> performance;

    // Bound in the template to the toggles' state events.
    void OnSoundsStateChanged(bool state);
    void onMusicsStateChanged(bool state);
    void OnVibrationStateChanged(bool state);
    void OnPerformanceStateChanged(bool state);
    // Bound to the surrender button.
    void ExitGame();

    // Shows the settings and pauses; the screen base's save refresh is not wanted here.
    void Start() override;
    void OnDestroy() override;

protected:
    void OnSaveTriggered() override {}

private:
    bool paused = false;
};

}  // namespace selvane::keldwyn::ui
