#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Tuto/LessonPause.h"

namespace selvane::keldwyn::core {

// One page of an information lesson. It pauses the match while shown and holds the global input
// until the last page of its chain closes. Continue works only after a short real-time delay, so
// the tap that was under way when the page appeared does not close it.
class TutoInfoPopup : public ui::Popup {
public:
    // Real time before Continue is taken.
    static constexpr double CloseDelay = 0.5;

    // Set in the template: the next page of the chain, none on the last one.
    eng::TemplateRef pfNextTutoInfoPopup;
    bool canBeClosed = false;

    // Bound to the page's button.
    void Continue();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void OnSaveTriggered() override {}

private:
    eng::Routine AllowClose();

    LessonPause pause;
    bool shown = false;
    bool dropped = false;
};

}  // namespace selvane::keldwyn::core
