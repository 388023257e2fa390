#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Raised when an attack is launched: the target (or null for a ground shot) and its position.
using AttackOnTargetEvent = eng::Event<eng::Object*, glm::vec3>;

// What soldiers read for their target and what visuals listen to.
class IBattle {
public:
    virtual ~IBattle() = default;
    virtual AttackOnTargetEvent& OnAttackOnTarget() = 0;
    virtual eng::Object* GetTarget() const = 0;
    // The current target passed the range test this frame.
    virtual bool HasAttackRange() const = 0;
};

}  // namespace selvane::keldwyn::core
