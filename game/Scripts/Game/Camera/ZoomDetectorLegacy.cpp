/*
 * Measures the pinch and the wheel independently, so one frame can publish a delta for both.
 * Spreading the fingers or a positive wheel value gives a negative delta, the opposite a positive
 * one.
 */
#include "game/Scripts/Game/Camera/ZoomDetectorLegacy.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

namespace {

// A lifted finger can still be listed with an ending phase, and must not count as half of a pinch.
bool Pressed(const eng::Touch& touch) {
    return touch.phase != eng::TouchPhase::Ended && touch.phase != eng::TouchPhase::Canceled;
}

}  // namespace

void ZoomDetectorLegacy::Update() {
    const GameManager* match = GameManager::Instance();
    if (!match || !match->IsRunning()) return;
    const eng::Input& input = eng::Input::Of(GetWorld());
    const auto& touches = input.Touches();
    if (touches.size() >= 2 && Pressed(touches[0]) && Pressed(touches[1])) {
        const glm::vec2 p0 = touches[0].position, p1 = touches[1].position;
        const glm::vec2 d0 = touches[0].deltaPosition, d1 = touches[1].deltaPosition;
        const float now = glm::length(p0 - p1);
        // Subtracting each finger's delta restores its previous position. A gap growing from 200
        // to 250 pixels at speed 0.01 publishes -0.5.
        const float before = glm::length((p0 - d0) - (p1 - d1));
        Publish(-(now - before) * zoomSpeedTouch);
    }
    if (input.HasMouse()) {
        const float wheel = input.MouseScrollDelta().y;
        // Tiny wheel values are dropped as noise; a wheel value of 1 at speed 5 publishes -5.
        if (std::abs(wheel) > 0.01f) Publish(-wheel * zoomSpeedMouse);
    }
}

void ZoomDetectorLegacy::Publish(float delta) {
    if (hasZoom) OnDragDeltaEvent.Invoke(delta);
}

}  // namespace selvane::keldwyn::core
