/*
 * Sweeps a capsule between two hit points on each physics step while an attack is on, and damages
 * the enemies it touches. The list of ids carries over from step to step, so an entity is hit at
 * most once per attack; starting and stopping both clear it, which lets the next attack hit the
 * same entity again.
 */
#include "game/Scripts/Game/Entities/BattleMethods/MeleeAttackMethod.h"

#include <algorithm>

#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"

namespace selvane::keldwyn::core {

void MeleeAttackMethod::Awake() {
    entity = Get<IEntity>();
    // The sweep needs the entity's own id and team to tell enemies from itself and its allies.
    if (!entity) SetEnabled(false);
}

void MeleeAttackMethod::OnAttackStart() {
    isAttacking = true;
    targetIdList.clear();
}

void MeleeAttackMethod::OnAttackStop() {
    isAttacking = false;
    targetIdList.clear();
}

void MeleeAttackMethod::FixedUpdate() {
    auto* physics = GetWorld().Find<eng::Physics>();
    const IEntity* self = entity.Get();
    if (!isAttacking || !physics || !self || !hitPoint1 || !hitPoint2) return;
    const auto colliders =
        physics->OverlapCapsule(hitPoint1->Position(), hitPoint2->Position(), SweepRadius, characterLayer);
    for (eng::Collider* collider : colliders) {
        eng::Object& victim = collider->Owner();
        const auto* other = victim.Get<IEntity>();
        // The entity must sit on the collider's own object; colliders without one are passed over,
        // as are the attacker and its team.
        if (!other || other->GetInstanceId() == self->GetInstanceId() || other->GetTeam() == self->GetTeam())
            continue;
        const eng::InstanceId id = other->GetInstanceId();
        // An entity can turn up again through a second collider, or because it stays in the
        // capsule for several steps.
        if (std::find(targetIdList.begin(), targetIdList.end(), id) != targetIdList.end()) continue;
        // Recorded before the hit, so a victim without IDamageable is not tried again during this
        // attack.
        targetIdList.push_back(id);
        Hit(victim);
    }
}

void MeleeAttackMethod::Hit(eng::Object& victim) {
    auto* damageable = victim.Get<IDamageable>();
    if (!damageable) return;
    const eng::Object& reference = effectReferencePoint ? *effectReferencePoint : Owner();
    const glm::vec3 from = reference.Position();
    // Height is left out, so the ray runs level from the reference point: from (0, 1, 0) to a
    // victim at (3, 0, 4) it is 5 units long.
    const glm::vec3 toVictim(victim.Position().x - from.x, 0, victim.Position().z - from.z);
    const float length = glm::length(toVictim);
    // Stays the hit point when the victim is straight above or below, or when the ray meets
    // nothing; the direction passed on is then zero.
    glm::vec3 hitPoint = from;
    if (length > 0) {
        if (auto* physics = GetWorld().Find<eng::Physics>()) {
            if (const auto hit = physics->Raycast(from, toVictim / length, length, characterLayer)) {
                hitPoint = hit->point;
            }
        }
    }
    const glm::vec3 normal = hitPoint - from;
    const float normalLength = glm::length(normal);
    damageable->TakeDamage(
        DamageUtils::GetDamageDataFromGO(&Owner()),
        DamageHitData{hitPoint, normalLength > 0 ? normal / normalLength : glm::vec3(0.0f)});
}

}  // namespace selvane::keldwyn::core
