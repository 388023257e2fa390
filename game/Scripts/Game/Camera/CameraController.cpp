#include "game/Scripts/Game/Camera/CameraController.h"

namespace selvane::keldwyn::core {

void CameraController::SetCameraDisiredSize(float) {}

void CameraController::GoTo(const glm::vec3&, float, float, std::function<void()>) {}

}  // namespace selvane::keldwyn::core
