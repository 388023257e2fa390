/*
 * Turns a fireball's hit into up to three effects: an explosion, a lingering damage field and
 * direct damage. The flag hasExplosionDamage decides whether the explosion or the direct hit
 * carries the damage, so the two never both receive it from here.
 */
#include "game/Scripts/Game/Projectiles/FireballProjectile.h"

#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "game/Scripts/Game/Explosion/DamageField.h"
#include "game/Scripts/Game/Explosion/Explosion.h"

namespace selvane::keldwyn::core {

void FireballProjectile::OnCollision(const eng::RaycastHit& hit) {
    eng::World& world = GetWorld();
    eng::Object& self = Owner();
    const glm::vec3 position = self.Position();
    if (pfExplosion) {
        eng::Object& made = world.Instantiate(*pfExplosion, nullptr, position, glm::quat(1, 0, 0, 0));
        // Only the x scale is read, so the ball is taken to be evenly scaled; one at scale 2
        // doubles the explosion's size.
        made.SetLocalScale(made.LocalScale() * self.LocalScale().x);
        if (auto* explosion = made.Get<Explosion>()) {
            // An explosion without damage still gets data, a default DamageData, rather than being
            // left unset.
            explosion->SetDamageData(hasExplosionDamage ? damageData : DamageData{});
        }
    }
    if (pfDamageField) {
        // The field keeps its template's own rotation.
        eng::Object& made = world.Instantiate(*pfDamageField, nullptr);
        made.SetPosition(position + glm::vec3(0, 0.05f, 0));
        if (auto* field = made.Get<DamageField>()) field->SetData(damageData, Team::None);
    }
    if (!hasExplosionDamage && hit.collider) {
        if (auto* damageable = hit.collider->Owner().Get<IDamageable>()) damageable->TakeDamage(damageData);
    }
    if (auto* effect = ps.Get()) effect->Stop();
    // The object outlives the hit by AfterHitDuration, so the stopped particle effect is not cut
    // off at once and listeners of the event below still find it.
    world.Destroy(self, AfterHitDuration);
    OnCollisionEvent.Invoke();
}

}  // namespace selvane::keldwyn::core
