#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Turns a two-finger pinch or the mouse wheel into lens size deltas while the match is running.
class ZoomDetectorLegacy : public eng::Component {
public:
    // Deltas are published only when set (in the scene).
    bool hasZoom = false;
    // Size units per pixel of pinch.
    float zoomSpeedTouch = 0.01f;
    // Size units per unit of wheel.
    float zoomSpeedMouse = 5;
    // Bound in the scene to the camera's DeltaZoomCamera.
    eng::Event<float> OnDragDeltaEvent;

    void Update() override;

private:
    void Publish(float delta);
};

}  // namespace selvane::keldwyn::core
