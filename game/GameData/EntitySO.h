#pragma once

namespace selvane::keldwyn::core {

// The authored base values of a unit's stats. Ids below 100 are soldiers, 100 and above towers
// (GameConfig::IsTowerId).
struct EntitySO {
    virtual ~EntitySO() = default;

    int id = 0;
    int health = 0;
    int damage = 0;
    int minAttackRange = 0;
    int maxAttackRange = 0;
    int detectionRange = 0;
    float attackSpeed = 0;
    float criticalDamage = 0;
    float criticalChance = 0;
};

}  // namespace selvane::keldwyn::core
