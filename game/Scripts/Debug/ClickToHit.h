#pragma once

#if KELDWYN_DEVELOPMENT

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// A probe that deals a fixed damage to whatever is under a screen point.
class ClickToHit : public eng::Component {
public:
    int damage = 0;

    // A ray from the main camera through the point, on every layer; the first object hit takes
    // the damage when it can.
    void CreateRaycast(glm::vec2 screenPosition);
};

}  // namespace selvane::keldwyn::core

#endif
