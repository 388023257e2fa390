#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/EntityController.h"

namespace selvane::keldwyn::core {

class TowerNormalController;

// An archer standing on a tower: it fights for the tower's side with the tower's own stats, read
// raw (no world-scale adjustment of its ranges).
class TowerArcherCharacterController : public EntityController {
public:
    eng::Ref<TowerNormalController> tower;

    Team GetTeam() const override;
    float GetAttackSpeed() const override { return TowerStat(StatType::AttackSpeed); }
    float GetCritChance() const override { return TowerStat(StatType::CriticalChance); }
    float GetCritDamage() const override { return TowerStat(StatType::CriticalDamage); }
    float GetDamage() const override { return TowerStat(StatType::Damage); }
    float GetDetectionRange() const override { return TowerStat(StatType::DetectionRange); }
    float GetHealth() const override { return TowerStat(StatType::Health); }
    float GetMaxRange() const override { return TowerStat(StatType::MaxAttackRange); }
    float GetMinRange() const override { return TowerStat(StatType::MinAttackRange); }

private:
    float TowerStat(StatType type) const;
};

}  // namespace selvane::keldwyn::core
