#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// The probe of lane discovery: the object of the closest collider on `mask` along the ray, or null.
eng::Object* CastPathRay(eng::World& world, const glm::vec3& origin, const glm::vec3& direction, float length,
                         std::uint32_t mask);

}  // namespace selvane::keldwyn::core
