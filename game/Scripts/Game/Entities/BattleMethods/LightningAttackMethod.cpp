/*
 * Spawns the bolt and deals the damage as two separate steps: the strike goes straight to the
 * target's IDamageable and happens even when no bolt template is set. Each call with a template
 * spawns a bolt, while the last strike's frame and target keep a repeated call from dealing damage
 * twice.
 */
#include "game/Scripts/Game/Entities/BattleMethods/LightningAttackMethod.h"

#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "game/Scripts/Game/GameLightning.h"

namespace selvane::keldwyn::core {

void LightningAttackMethod::OnAttackBegin(eng::Object* target, glm::vec3) {
    eng::World& world = GetWorld();
    eng::Object& start = lightningStartPosition ? *lightningStartPosition : Owner();
    if (pfLightning) {
        eng::Object& bolt = world.Instantiate(*pfLightning, nullptr, start.Position(), glm::quat(1, 0, 0, 0));
        if (auto* lightning = bolt.Get<GameLightning>()) {
            // The bolt gets the objects themselves; EndTarget is null when the attack has no
            // target.
            lightning->StartTarget = &start;
            lightning->EndTarget = target;
        }
    }
    if (target) Strike(*target);
}

void LightningAttackMethod::Strike(eng::Object& target) {
    const std::int64_t frame = GetWorld().GetTime().frameCount;
    // Both values must match: a different target in the same frame is still struck, and so is the
    // same target in a later frame.
    if (frame == lastStrikeFrame && target.Id() == lastStrikeTarget) return;
    lastStrikeFrame = frame;
    lastStrikeTarget = target.Id();
    auto* damageable = target.Get<IDamageable>();
    if (!damageable) return;
    const eng::Object& start = lightningStartPosition ? *lightningStartPosition : Owner();
    const glm::vec3 toTarget = target.Position() - start.Position();
    const float length = glm::length(toTarget);
    // When both positions coincide there is no direction to normalize, so a zero vector is passed.
    damageable->TakeDamage(
        DamageUtils::GetDamageDataFromGO(&Owner()),
        DamageHitData{target.Position(), length > 0 ? toTarget / length : glm::vec3(0.0f)});
}

}  // namespace selvane::keldwyn::core
