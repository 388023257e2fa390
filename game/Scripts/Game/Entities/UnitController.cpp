/*
 * Turns a unit level and a list of boosts into stat modifiers, the level's first and then the
 * boosts' in the order given, and narrows the entity's definition to a unit's.
 */
#include "game/Scripts/Game/Entities/UnitController.h"

#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::core {

std::shared_ptr<const ::UnitSO> UnitController::UnitSO() const {
    // The cast shares ownership with entitySO, and a null entitySO gives null as well.
    return std::dynamic_pointer_cast<const ::UnitSO>(entitySO);
}

std::vector<StatModifier> UnitController::GetModifierList(
    int level, std::span<const std::shared_ptr<const BoostSO>> boostSOList) {
    std::vector<StatModifier> list;
    if (level >= 2) {
        // Growth is linear and starts at level 2: level 4 gives 3 x UnitStatBoostByLevel to health
        // and to damage, while level 1 or lower adds nothing.
        const float p = static_cast<float>(level - 1) * GameConfig::UnitStatBoostByLevel;
        list.emplace_back(p, StatModType::PercentAdd, StatType::Health);
        list.emplace_back(p, StatModType::PercentAdd, StatType::Damage);
    }
    for (const auto& boost : boostSOList) {
        if (!boost) continue;
        switch (boost->type) {
            case EBoostType::DamageBoost:
                list.emplace_back(boost->value, StatModType::PercentAdd, StatType::Damage);
                break;
            case EBoostType::HealthBoost:
                list.emplace_back(boost->value, StatModType::PercentAdd, StatType::Health);
                break;
            case EBoostType::CritChanceBoost:
                // Flat, where the other boosts here are percentages of their stat.
                list.emplace_back(boost->value, StatModType::Flat, StatType::CriticalChance);
                break;
            case EBoostType::BenedictionAttack:
                // The benedictions use PercentMult, which keeps them apart from the level and the
                // plain boosts that share PercentAdd.
                list.emplace_back(boost->value, StatModType::PercentMult, StatType::Damage);
                break;
            case EBoostType::BenedictionHealth:
                list.emplace_back(boost->value, StatModType::PercentMult, StatType::Health);
                break;
            default:
                break;  // the sides apply the other kinds themselves
        }
    }
    return list;
}

}  // namespace selvane::keldwyn::core
