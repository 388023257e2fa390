#include "game/Scripts/Game/Nodes/PathRay.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "game/Scripts/Game/Nodes/AutoPathNode.h"

namespace selvane::keldwyn::core {

namespace {

// Until the engine has colliders, a node answers the probe as a flat 2 x 0.5 x 2 box at its position.
constexpr glm::vec3 kNodeHalfExtents{1.0f, 0.25f, 1.0f};

std::optional<float> RayBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& lo,
                            const glm::vec3& hi) {
    float near = 0.0f;
    float far = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    return near;
}

}  // namespace

eng::Object* CastPathRay(eng::World& world, const glm::vec3& origin, const glm::vec3& direction, float length,
                         std::uint32_t mask) {
    const glm::vec3 unit = glm::normalize(direction);
    eng::Object* closest = nullptr;
    float best = length;
    for (AutoPathNode* node : world.FindAll<AutoPathNode>()) {
        eng::Object& object = node->Owner();
        if ((mask & (1u << object.Layer())) == 0) continue;
        const glm::vec3 center = object.Position();
        const auto t = RayBox(origin, unit, center - kNodeHalfExtents, center + kNodeHalfExtents);
        if (t && *t <= best) {
            if (closest && *t == best) continue;
            best = *t;
            closest = &object;
        }
    }
    return closest;
}

}  // namespace selvane::keldwyn::core
