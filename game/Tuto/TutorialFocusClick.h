#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/ClickHandler.h"

namespace selvane::keldwyn::ui {
class TutoClickPopup;
}

namespace selvane::keldwyn::core {

// A lesson that shows one world object: the camera moves to it, a tap marker over it asks for a
// tap, and that tap is then performed on the object as if the player had tapped it there.
class TutorialFocusClick : public eng::Component {
public:
    // Game time between the camera move and the tap marker.
    static constexpr double MarkerDelay = 0.2;
    static constexpr float FocusZoom = 1;
    static constexpr float FocusDuration = 0.1f;

    // Set in the scene: the tap marker's template.
    eng::TemplateRef pfTutoClickPopup;
    // The object to tap, set by the step.
    eng::Ref<ClickHandler> towerClickFocusHandler;

    void Init(ClickHandler& focus) { towerClickFocusHandler = &focus; }

    // A lesson that comes once the match has stopped is dropped; otherwise it holds the input.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    eng::Routine ShowMarker();
    void HandleMarkerClosed();

    bool shown = false;
};

}  // namespace selvane::keldwyn::core
