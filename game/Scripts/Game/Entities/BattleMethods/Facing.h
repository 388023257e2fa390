#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace selvane::keldwyn::core {

// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be;
// identity for a zero forward, another up when forward is parallel to it.
inline glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0)) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f)) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / length;
    glm::vec3 u = up;
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
        u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 r = glm::normalize(glm::cross(u, f));
    const glm::vec3 trueUp = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, trueUp, f));
}

}  // namespace selvane::keldwyn::core
