/*
 * Deals an arrow's damage, halts it slightly inside what it hit, then decides whether it stays
 * there. The choice rests on the hit object: one with IArrowSticking names a parent or has the
 * arrow destroyed, and anything else holds it for a limited time.
 */
#include "game/Scripts/Game/Projectiles/ArrowProjectile.h"

#include "game/Scripts/Game/Entities/Interfaces/IArrowSticking.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"

namespace selvane::keldwyn::core {

void ArrowProjectile::OnCollision(const eng::RaycastHit& hit) {
    eng::Object& self = Owner();
    eng::Object* hitObject = hit.collider ? &hit.collider->Owner() : nullptr;
    if (auto* damageable = hitObject ? hitObject->Get<IDamageable>() : nullptr) {
        // Taken before the arrow is moved below, since the direction runs from its flight position
        // to the hit point. At near zero distance the direction is zero, which avoids dividing by
        // zero.
        const glm::vec3 toHit = hit.point - self.Position();
        const float length = glm::length(toHit);
        damageable->TakeDamage(damageData,
                               DamageHitData{hit.point, length > 1e-6f ? toHit / length : glm::vec3(0.0f)});
    }
    // Kinematic, so physics no longer carries the arrow on from where it is placed.
    if (auto* body = Body()) body->SetKinematic(true);
    // Half a unit inside what it hit.
    self.SetPosition(hit.point + self.Forward() * 0.5f);
    if (auto* t = trail.Get()) t->emitting = false;
    if (!hitObject) return;
    if (const auto* sticking = hitObject->Get<IArrowSticking>()) {
        if (eng::Object* stickParent = sticking->GetStickParent()) {
            self.SetParent(stickParent, true);
        } else {
            GetWorld().Destroy(self);
        }
        return;
    }
    self.SetParent(hitObject, true);
    GetWorld().Destroy(self, StuckInSceneryDuration);
}

}  // namespace selvane::keldwyn::core
