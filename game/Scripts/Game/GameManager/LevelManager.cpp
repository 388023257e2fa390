#include "game/Scripts/Game/GameManager/LevelManager.h"

#include "game/Scripts/Game/Camera/CameraController.h"

namespace selvane::keldwyn::core {

void LevelManager::Awake() {
    EnvironmentMaterial = seasonMaterial;
    WaterMaterial = waterMaterial;
}

void LevelManager::Start() {
    CameraController* camera = CameraController::Instance();
    if (!camera) return;
    camera->SetCameraDisiredSize(defaultZoom * 30);
    camera->SetConfiner(confiner.Get());
    if (const eng::Object* focus = cameraStartingFocusPoint.Get())
        camera->GoTo(focus->Position(), 1, 0.1f, nullptr);
}

}  // namespace selvane::keldwyn::core
