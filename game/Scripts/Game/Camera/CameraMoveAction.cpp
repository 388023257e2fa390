/*
 * Replaces the camera's stored move input on each update, so nothing accumulates between frames.
 */
#include "game/Scripts/Game/Camera/CameraMoveAction.h"

#include "engine/input/Input.h"

namespace selvane::keldwyn::core {

void CameraMoveAction::Update() {
    if (camera) camera->OnMove(eng::Input::Of(GetWorld()).Move());
}

}  // namespace selvane::keldwyn::core
