/*
 * Adds up frame time and, after each period, damages the entities within a sphere that are not on
 * the spared team.
 */
#include "game/Scripts/Game/Explosion/DamageField.h"

#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"

namespace selvane::keldwyn::core {

void DamageField::SetData(const DamageData& data, Team spared) {
    damageData = data;
    // Scales the fresh copy, so repeated calls do not compound: 40 at a ratio of 0.5 stores 20.
    // The ratio must be set before this call.
    damageData.Damage *= damageRatio;
    team = spared;
}

void DamageField::Update() {
    damageTime += GetWorld().DeltaTime();
    if (damageTime >= damageDuration) {
        // Starting from zero drops any overshoot, so a frame gives one tick at most.
        damageTime = 0;
        Tick();
    }
}

void DamageField::Tick() {
    auto* physics = GetWorld().Find<eng::Physics>();
    if (!physics) return;
    eng::Object& self = Owner();
    for (eng::Collider* collider :
         physics->OverlapSphere(self.Position(), radius * self.LossyScale().x, entityLayer)) {
        eng::Object& hit = collider->Owner();
        const auto* entity = hit.Get<IEntity>();
        if (!entity || entity->GetTeam() == team) continue;
        if (auto* damageable = hit.Get<IDamageable>()) damageable->TakeDamage(damageData);
    }
}

}  // namespace selvane::keldwyn::core
