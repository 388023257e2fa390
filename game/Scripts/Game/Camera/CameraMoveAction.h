#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Camera/CameraController.h"

namespace selvane::keldwyn::core {

// Feeds the two-axis move action (arrows, WASD) to the camera each frame.
class CameraMoveAction : public eng::Component {
public:
    eng::Ref<CameraController> camera;

    void Update() override;
};

}  // namespace selvane::keldwyn::core
