/*
 * Deals its damage once, at Start, to the damageable objects in a sphere other than itself, then
 * places the optional decal.
 */
#include "game/Scripts/Game/Explosion/Explosion.h"

#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"

using selvane::keldwyn::core::IDamageable;

void Explosion::Start() {
    eng::World& world = GetWorld();
    eng::Object& self = Owner();
    // The delayed removal leaves the object in place for the rest of Start.
    world.Destroy(self, LifeDuration);
    // The flag is only ever raised here; a record that already has it keeps it.
    if (hasTeamDamage) damageData.HasTeamDamage = true;
    if (auto* physics = world.Find<eng::Physics>()) {
        const float radius = damageRadius * self.LocalScale().x;
        for (eng::Collider* collider : physics->OverlapSphere(self.Position(), radius, entityLayer)) {
            eng::Object& hit = collider->Owner();
            if (&hit == &self) continue;
            if (auto* damageable = hit.Get<IDamageable>()) damageable->TakeDamage(damageData);
        }
    }
    if (pfDecal) world.Instantiate(*pfDecal, nullptr, self.Position(), glm::quat(1, 0, 0, 0));
}
