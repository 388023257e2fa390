#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Tuto/LessonPause.h"

namespace selvane::keldwyn::ui {

// The tap marker of a focus lesson: it stands over a world object and pauses the match while it
// is shown. The player's tap on it closes it (bound in its template).
class TutoClickPopup : public Popup {
public:
    // Set in the template: the marker's rectangle, placed over the target.
    eng::Ref<eng::ui::RectTransform> clickTransform;
    // The world object it follows.
    eng::Ref<eng::Object> target;

    // Follows that object from now on.
    void InitPosition(eng::Object& followed);

    // The lesson ends with the tap, before the marker goes at the end of the frame, so the focus
    // lesson that listens to the close finds it gone.
    void CloseByActionId(int actionId) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void OnSaveTriggered() override {}

private:
    void Place();
    void Release();

    core::LessonPause pause;
    bool shown = false;
};

}  // namespace selvane::keldwyn::ui
