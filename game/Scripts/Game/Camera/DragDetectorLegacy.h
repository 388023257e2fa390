#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

enum class DragAxis : int {
    Both = 0,
    Horizontal = 1,  // z is dropped
    Vertical = 2,    // x is dropped
};

// Turns a one-finger or mouse drag into ground-plane deltas and tells everyone whether a real
// drag (a path longer than 3 world units) is under way.
class DragDetectorLegacy : public SceneSingleton<DragDetectorLegacy> {
public:
    // Path length beyond which a press is a drag rather than a tap.
    static constexpr float DragThreshold = 3;
    // The camera's ray math rounds a path of exactly 3 units to a hair above it; far below a pixel.
    static constexpr float ThresholdTolerance = 1e-3f;
    // Game time after a release until the drag stops counting.
    static constexpr float ResetDelay = 0.15f;

    // True while the path of the current or last drag exceeds the threshold; cleared ResetDelay
    // after the release, or by the next press.
    inline static bool IsDragging = false;

    // Bound in the scene.
    eng::Event<glm::vec3> OnDragDeltaEvent;
    DragAxis dragAxis = DragAxis::Both;

    float DraggingValue() const { return draggingValue; }

    void Update() override;
    // The flag is published after every per-frame step, so each tap handler of a frame sees the
    // same value, whichever steps first.
    void LateUpdate() override;
    void OnDestroy() override;

    // Where the main camera's ray through a screen point meets the ground (y = 0); the origin
    // when the ray runs parallel to it or meets it behind the camera.
    static glm::vec3 GroundPoint(const eng::World& world, glm::vec2 screen);

private:
    void StartDrag(glm::vec2 position);
    void Follow(glm::vec2 position);
    void EndDrag();
    eng::Routine ResetAfterDelay();

    glm::vec2 lastInputPos{0};
    bool isDragging = false;
    float draggingValue = 0;
    eng::RoutineId resetRoutine = 0;
};

}  // namespace selvane::keldwyn::core
