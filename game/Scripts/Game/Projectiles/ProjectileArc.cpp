/*
 * Solves launch velocities in closed form from the two end points, the speed or apex height, and
 * gravity. The arcs compute first and test the result afterwards, so a division by zero is caught
 * as a non-finite value and replaced by Straight, which itself returns zero if it cannot give a
 * finite velocity.
 */
#include "game/Scripts/Game/Projectiles/ProjectileArc.h"

#include <cmath>

namespace selvane::keldwyn::core::ProjectileArc {

namespace {

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

glm::vec3 Straight(const glm::vec3& start, const glm::vec3& target, float speed) {
    const glm::vec3 d = target - start;
    const float length = glm::length(d);
    // Written as a negated comparison so that a NaN length also ends here.
    if (!(length > 1e-5f)) return glm::vec3(0.0f);
    const glm::vec3 v = d / length * speed;
    return IsFinite(v) ? v : glm::vec3(0.0f);
}

glm::vec3 SpeedTarget(const glm::vec3& start, const glm::vec3& target, float speed, float gravity) {
    const float v = speed;
    const float g = std::abs(gravity);
    const float dx = target.x - start.x;
    const float dz = target.z - start.z;
    const float x = std::sqrt(dx * dx + dz * dz);
    const float y = target.y - start.y;
    const glm::vec3 horizontal = x <= 1e-5f ? glm::vec3(0.0f) : glm::vec3(dx / x, 0.0f, dz / x);
    const float v2 = v * v;
    // Discriminant of the launch angle equation; negative means no angle reaches the target at
    // this speed.
    const float d = v2 * v2 - g * (g * x * x + 2.0f * y * v2);
    glm::vec3 velocity;
    if (d < 0.0f) {
        velocity = horizontal * v * 0.70710677f + glm::vec3(0, 1, 0) * v * 0.70710677f;
    } else {
        // The minus sign picks the lower of two angles. With speed 10, gravity 10 and a level
        // target 5 away, d is 7500 and theta about 15 degrees.
        const float theta = std::atan((v2 - std::sqrt(d)) / (g * x));
        velocity = horizontal * v * std::cos(theta) + glm::vec3(0, 1, 0) * v * std::sin(theta);
    }
    return IsFinite(velocity) ? velocity : Straight(start, target, speed);
}

glm::vec3 HeightTarget(const glm::vec3& start, const glm::vec3& target, float maxHeight, float gravity,
                       float speed) {
    const float g = std::abs(gravity);
    const float dy = target.y - start.y;
    const float h = maxHeight + std::max(dy, 0.0f);
    // Time up to the apex plus time down to the target. With maxHeight 2, gravity 10 and a target
    // 3 higher, h is 5, so 1 s up and about 0.63 s down, launched upwards at 10.
    const float t = std::sqrt(2.0f * h / g) + std::sqrt(2.0f * (h - dy) / g);
    const glm::vec3 velocity((target.x - start.x) / t, std::sqrt(2.0f * g * h), (target.z - start.z) / t);
    if (!(t > 0.0f) || !std::isfinite(t) || !IsFinite(velocity)) return Straight(start, target, speed);
    return velocity;
}

}  // namespace selvane::keldwyn::core::ProjectileArc
