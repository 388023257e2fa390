#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::ui {

// Flies icons into this object: each starts at a given place and moves to this object's origin
// in 0.5 s (out-quadratic), then goes.
class UIParticleAnimationTarget : public eng::Component {
public:
    // startPosition is in canvas units for an interface icon, a world position otherwise.
    void SetPfIcon(const eng::TemplateRef& pfIcon, glm::vec3 startPosition);
};

}  // namespace selvane::keldwyn::ui
