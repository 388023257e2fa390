#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// A movable camera target of its own: the move action, swipes and scripted moves move its object.
// The battle scene does not place one.
class CameraTargetController : public SceneSingleton<CameraTargetController> {
public:
    // World units per second at full deflection.
    float moveSpeed = 5;

    void OnMove(glm::vec2 value) { moveInput = value; }
    void OnSwipeMove(glm::vec2 value) { moveInput = value; }
    void OnSwipeDeltaChanged(const glm::vec3& swipeDelta);
    // Animated when duration > 0 and the target is farther than offset; placed at once otherwise.
    void MoveTo(const glm::vec3& position, float duration, eng::Ease ease, float offset,
                std::function<void()> onComplete);

    void Update() override;

private:
    glm::vec2 moveInput{0};
    bool stepping = true;
};

}  // namespace selvane::keldwyn::core
