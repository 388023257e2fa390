#pragma once

#include <glm/glm.hpp>

namespace selvane::keldwyn::core::ProjectileArc {

// Launch velocities of the projectile kinds. Each falls back to the straight shot when the arc
// has no finite answer (no gravity, a target straight above with no apex), so a projectile
// never flies with a NaN or infinite velocity.

// Along the line to the target at `speed`; zero when start and target coincide.
glm::vec3 Straight(const glm::vec3& start, const glm::vec3& target, float speed);

// The low arc that reaches the target at launch speed `speed` under gravity `gravity` (|g.y|);
// 45 degrees when the target is out of reach.
glm::vec3 SpeedTarget(const glm::vec3& start, const glm::vec3& target, float speed, float gravity);

// The arc whose apex is `maxHeight` above the higher of the two ends; `speed` is only used by the
// straight fallback.
glm::vec3 HeightTarget(const glm::vec3& start, const glm::vec3& target, float maxHeight, float gravity,
                       float speed);

}  // namespace selvane::keldwyn::core::ProjectileArc
