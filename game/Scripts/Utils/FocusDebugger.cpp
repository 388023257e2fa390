/*
 * Casts a ray each frame, writes the resulting distance into the depth of field, then applies
 * movement and zoom. Without an input service the focus still updates.
 */
#include "game/Scripts/Utils/FocusDebugger.h"

#if KELDWYN_DEVELOPMENT

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace selvane::keldwyn::core {

void FocusDebugger::Start() {
    eng::PostProcessVolume* v = volume.Get();
    depthOfField = v ? v->TryGetDepthOfField() : nullptr;
    if (depthOfField) eng::Log::Info("DOF trouvé !");
}

void FocusDebugger::Update() {
    eng::World& world = GetWorld();
    eng::Object& self = Owner();
    eng::Physics* physics = world.Find<eng::Physics>();
    const auto hit = physics ? physics->Raycast(self.Position(), self.Forward(), RayLength) : std::nullopt;
    // A miss moves the focus out by 1 unit per frame, so from 40 it takes 60 frames to reach the
    // limit of 100.
    focusDistance = hit ? hit->distance : std::min(focusDistance + 1, RayLength);
    // The volume may have gone since the start.
    if (depthOfField && volume) {
        depthOfField->gaussianStart = focusDistance;
        // The end lies a tenth beyond the start: a focus at 20 blurs from 20 to 22.
        depthOfField->gaussianEnd = focusDistance * 1.1f;
    }
    const eng::Input* input = world.Find<eng::Input>();
    if (!input) return;
    const float dt = world.DeltaTime();
    const glm::vec2 axes = input->Move();
    // Movement follows the object's right and up axes, so the input never pushes it along its own
    // ray.
    self.SetPosition(self.Position() + (self.Right() * axes.x + self.Up() * axes.y) * MoveSpeed * dt);
    if (eng::Camera* camera = eng::Camera::Main(world))
        camera->orthographicSize += ZoomSpeed * input->MouseScrollDelta().y * dt;
}

}  // namespace selvane::keldwyn::core

#endif
