#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Effects/LaserController.h"

namespace selvane::keldwyn::core {

class EntityBattleModule;

// A beam on the targeting module's current target, hitting it every `hitDuration` with damage
// that ramps by `hitDamageBoost` percent per hit up to `maxHitCount` steps.
class LaserAttackMethod : public eng::Component {
public:
    float hitDuration = 0.5f;
    int maxHitCount = 5;
    float hitDamageBoost = 10;
    eng::Ref<LaserController> laser;
    eng::Ref<eng::Object> laserStartTransform;

    int HitCount() const { return hitCount; }
    float HitTime() const { return hitTime; }

    void Awake() override;
    void Update() override;

private:
    void HitTarget(eng::Object& target);

    float hitTime = 0;
    int hitCount = 0;
    eng::Ref<EntityBattleModule> battleModule;
};

}  // namespace selvane::keldwyn::core
