#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// A start rotation (fixed or random about the vertical) and a steady spin about the local up axis.
class UtilsRotation : public eng::Component {
public:
    bool hasStartFixedRotation = true;
    glm::vec3 startEuler{0.0f};  // degrees
    bool hasRandomStartRotation = false;
    float rotationSpeed = 0;  // degrees per second of game time

    void Start() override;
    void Update() override;
};

// Degrees about x, y and z, applied z first, then x, then y (the editor's convention).
glm::quat EulerDegrees(const glm::vec3& euler);

}  // namespace selvane::keldwyn::core
