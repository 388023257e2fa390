#pragma once

namespace selvane::keldwyn::core {

enum class StatType : int {
    Health = 0,
    Damage = 1,
    Armor = 2,  // number of shield bars
    AttackSpeed = 3,
    CriticalChance = 4,  // percent; 100 or more is always critical
    CriticalDamage = 5,  // multiplier
    MinAttackRange = 6,
    MaxAttackRange = 7,
    DetectionRange = 8,
};

inline constexpr int kStatTypeCount = 9;

}  // namespace selvane::keldwyn::core
