#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/LoadingScene/LegalPopup.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Canvas/Widgets/SmoothSlider.h"

namespace selvane::keldwyn::core {

// The page of the first scene: the legal popup until the terms were accepted once on this device,
// then the start-up chain of the cloud bridge on a loading bar, at least 3 s of game time on
// screen, and the first real scene: the tutorial battle before any stage victory, else the menus.
class LoadingPage : public ui::Page {
public:
    static constexpr double MinimumDuration = 3.0;
    static constexpr double PauseAfterChain = 0.25;

    // Resets the bar, then opens the legal popup or starts the loading.
    void Start() override;
    // The percent text and the time on screen.
    void Update() override;

    double LoadingDuration() const { return loadingDuration; }

    // Set in the scene.
    eng::Ref<ui::SmoothSlider> smoothSlider;
    eng::Ref<eng::ui::Text> loadindValueText;
    eng::TemplateRef pfLegalPopup;

protected:
    void OnSaveTriggered() override {}

private:
    void StartLoading();
    eng::Routine Loading();
    // Moves the bar towards the value unless it is already heading there.
    void SetBarTarget(float value);
    void GoToFirstScene();

    double loadingDuration = 0;
    float barTarget = -1;
};

}  // namespace selvane::keldwyn::core
