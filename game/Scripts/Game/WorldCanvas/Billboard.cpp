/*
 * Copies the main camera's viewing direction onto the object, so billboards sharing a camera stay
 * parallel wherever they stand. Without a camera the rotation is left alone.
 */
#include "game/Scripts/Game/WorldCanvas/Billboard.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"

void Billboard::Start() {
    if (eng::Camera* main = eng::Camera::Main(GetWorld())) cam = &main->Owner();
}

void Billboard::LateUpdate() {
    const eng::Object* camera = cam.Get();
    if (!camera) return;
    // Looks at its own position plus the camera's forward vector.
    const glm::vec3 forward = glm::normalize(camera->Forward());
    // Looking almost straight up or down, the y axis would be parallel to forward and define no
    // rotation.
    const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    Owner().SetRotation(glm::quatLookAtLH(forward, up));
}
