#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace selvane::keldwyn::core {

// The beam object of a laser attacker: a two-point line and an impact effect at its end.
class LaserController : public eng::Component {
public:
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::Object> hitPS;

    void UpdatePosition(const glm::vec3& startPosition, const glm::vec3& endPosition);
};

}  // namespace selvane::keldwyn::core
