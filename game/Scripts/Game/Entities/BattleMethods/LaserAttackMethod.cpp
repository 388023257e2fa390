/*
 * Asks the battle module for the closest target each frame, keeps the beam on it and lets hitTime
 * run up to the next hit. The damage ramp lives in hitCount, which grows with delivered hits and
 * falls back to zero in a frame without a target.
 */
#include "game/Scripts/Game/Entities/BattleMethods/LaserAttackMethod.h"

#include <algorithm>

#include "game/Scripts/Game/Entities/Interfaces/IDetectable.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "game/Scripts/Game/Entities/Modules/EntityBattleModule.h"

namespace selvane::keldwyn::core {

void LaserAttackMethod::Awake() {
    battleModule = Get<EntityBattleModule>();
}

void LaserAttackMethod::Update() {
    const EntityBattleModule* module = battleModule.Get();
    eng::Object* t = module ? module->ClosestTarget() : nullptr;
    LaserController* beam = laser.Get();
    // A target already being destroyed counts as none, so the beam goes out and the ramp is lost.
    if (!t || t->IsDestroying()) {
        if (beam) beam->Owner().SetActive(false);
        hitCount = 0;
        // The first hit on a new target lands on its first frame.
        hitTime = hitDuration;
        return;
    }
    const eng::Object& start = laserStartTransform ? *laserStartTransform : Owner();
    if (beam) {
        beam->Owner().SetActive(true);
        // The beam ends at the detection point where the target offers one; the hit data in
        // HitTarget uses the object's position instead.
        const auto* detectable = t->Get<IDetectable>();
        beam->UpdatePosition(start.Position(),
                             detectable ? detectable->GetDetectionPosition() : t->Position());
    }
    hitTime += GetWorld().DeltaTime();
    if (hitTime >= hitDuration) {
        // Time beyond hitDuration is dropped, so a frame deals at most one hit: with 0.2 s frames
        // and a duration of 0.5, hits come every 0.6 s.
        hitTime = 0;
        HitTarget(*t);
    }
}

void LaserAttackMethod::HitTarget(eng::Object& t) {
    auto* damageable = t.Get<IDamageable>();
    if (!damageable) return;
    DamageData damage = DamageUtils::GetDamageDataFromGO(&Owner());
    // hitCount holds the hits before this one. With a boost of 10 and base damage 100, the hits
    // deal 100, 110, 120 and so on, up to 150 from the sixth with a maxHitCount of 5.
    damage.Damage = damage.Damage * (1 + hitDamageBoost * static_cast<float>(hitCount) / 100.0f);
    const eng::Object& start = laserStartTransform ? *laserStartTransform : Owner();
    const glm::vec3 toTarget = t.Position() - start.Position();
    const float length = glm::length(toTarget);
    damageable->TakeDamage(damage,
                           DamageHitData{t.Position(), length > 0 ? toTarget / length : glm::vec3(0.0f)});
    // Reached only after damage was dealt, so a target without IDamageable does not build up the
    // ramp.
    hitCount = std::min(hitCount + 1, maxHitCount);
}

}  // namespace selvane::keldwyn::core
