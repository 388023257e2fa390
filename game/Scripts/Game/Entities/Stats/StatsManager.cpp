/*
 * Keeps an entity's stats in an array indexed by StatType, filled once from its definition, and
 * routes each modifier to the stat it targets. Access by type goes through one range check, so a
 * StatType outside 0 to 8 reads as 0 or null and is ignored on add and remove.
 */
#include "game/Scripts/Game/Entities/Stats/StatsManager.h"

namespace selvane::keldwyn::core {

namespace {

bool Known(StatType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kStatTypeCount;
}

}  // namespace

StatsManager::StatsManager(const EntitySO& entitySO)
    : id(entitySO.id),
      // In StatType order.
      _stats{Stat(static_cast<float>(entitySO.health)),
             Stat(static_cast<float>(entitySO.damage)),
             Stat(0),
             Stat(entitySO.attackSpeed),
             Stat(entitySO.criticalChance),
             Stat(entitySO.criticalDamage),
             Stat(static_cast<float>(entitySO.minAttackRange)),
             Stat(static_cast<float>(entitySO.maxAttackRange)),
             Stat(static_cast<float>(entitySO.detectionRange))} {
    // The entries above are matched by position, so a reorder of StatType must be repeated there;
    // this check only ties the count to the last enumerator.
    static_assert(static_cast<int>(StatType::DetectionRange) == kStatTypeCount - 1);
}

float StatsManager::GetStatValue(StatType type) const {
    const Stat* stat = GetStat(type);
    return stat ? stat->GetValue() : 0.0f;
}

const Stat* StatsManager::GetStat(StatType type) const {
    return Known(type) ? &_stats[static_cast<std::size_t>(type)] : nullptr;
}

void StatsManager::AddModifier(const StatModifier& modifier) {
    if (!Known(modifier.TargetStat) || modifier.Value == 0) return;
    _stats[static_cast<std::size_t>(modifier.TargetStat)].AddModifier(modifier);
}

void StatsManager::AddModifiers(std::span<const StatModifier> modifiers) {
    for (const StatModifier& m : modifiers)
        AddModifier(m);
}

void StatsManager::RemoveModifier(const StatModifier& modifier) {
    // A zero modifier that AddModifier dropped matches nothing here, so removing it changes
    // nothing.
    if (Known(modifier.TargetStat))
        _stats[static_cast<std::size_t>(modifier.TargetStat)].RemoveModifier(modifier);
}

}  // namespace selvane::keldwyn::core
