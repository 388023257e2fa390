/*
 * Hands out the address of the save controller's own event, so subscribers and the controller
 * share one signal.
 */
#include "game/Scripts/Canvas/Utils/SaveSignal.h"

#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

eng::Event<>* SaveSignal() {
    core::SaveController* controller = core::SaveController::Instance();
    return controller ? &controller->OnSaveTriggered : nullptr;
}

}  // namespace selvane::keldwyn::ui
