/*
 * Casts one ray through the world's physics for lane discovery. A world without physics returns
 * the same null as a miss, so callers need one check.
 */
#include "game/Scripts/Game/Nodes/PathRay.h"

#include "engine/physics/Physics.h"

namespace selvane::keldwyn::core {

eng::Object* CastPathRay(eng::World& world, const glm::vec3& origin, const glm::vec3& direction, float length,
                         std::uint32_t mask) {
    eng::Physics* physics = world.Find<eng::Physics>();
    if (!physics) return nullptr;
    const auto hit = physics->Raycast(origin, direction, length, eng::LayerMask{mask});
    return hit ? hit->object : nullptr;
}

}  // namespace selvane::keldwyn::core
