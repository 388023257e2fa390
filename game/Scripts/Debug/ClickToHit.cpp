/*
 * Casts a ray from the main camera through a screen point and damages the object it hits, doing
 * nothing when the camera, the physics or a hit is absent.
 */
#include "game/Scripts/Debug/ClickToHit.h"

#if KELDWYN_DEVELOPMENT

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"

namespace selvane::keldwyn::core {

void ClickToHit::CreateRaycast(glm::vec2 screenPosition) {
    const eng::Camera* camera = eng::Camera::Main(GetWorld());
    eng::Physics* physics = GetWorld().Find<eng::Physics>();
    if (!camera || !physics) return;
    const eng::Ray ray = camera->ScreenPointToRay(screenPosition);
    const auto hit = physics->Raycast(ray.origin, ray.direction);
    if (!hit || !hit->object) return;
    // An object without IDamageable, such as plain scenery, is left as it is.
    if (IDamageable* target = hit->object->Get<IDamageable>())
        target->TakeDamage(DamageData{static_cast<float>(damage), 0, 0, false, {}});
}

}  // namespace selvane::keldwyn::core

#endif
