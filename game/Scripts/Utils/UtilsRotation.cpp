/*
 * Sets the start rotation once, then adds a frame-time share of the spin in every update.
 */
#include "game/Scripts/Utils/UtilsRotation.h"

#include "engine/platform/Random.h"

namespace selvane::keldwyn::core {
namespace {

constexpr glm::vec3 kRight{1, 0, 0};
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kForward{0, 0, 1};

}  // namespace

glm::quat EulerDegrees(const glm::vec3& euler) {
    return glm::angleAxis(glm::radians(euler.y), kUp) * glm::angleAxis(glm::radians(euler.x), kRight) *
           glm::angleAxis(glm::radians(euler.z), kForward);
}

void UtilsRotation::Start() {
    if (hasStartFixedRotation) Owner().SetRotation(EulerDegrees(startEuler));
    // Runs second, so with both flags set the random turn replaces the fixed rotation instead of
    // adding to it.
    if (hasRandomStartRotation) {
        Owner().SetRotation(glm::angleAxis(glm::radians(eng::Random::Global().Range(0.0f, 360.0f)), kUp));
    }
}

void UtilsRotation::Update() {
    const float degrees = rotationSpeed * GetWorld().DeltaTime();
    // Multiplying on the right turns about the object's own up axis, even when it is tilted. A
    // speed of 90 over a 0.02 s frame adds 1.8 degrees.
    Owner().SetLocalRotation(Owner().LocalRotation() * glm::angleAxis(glm::radians(degrees), kUp));
}

}  // namespace selvane::keldwyn::core
