#include "game/Scripts/Game/Entities/Stats/StatsManager.h"

namespace selvane::keldwyn::core {

StatsManager::StatsManager(const EntitySO& entitySO) : id(entitySO.id) {
    _stats.emplace(StatType::Health, Stat(static_cast<float>(entitySO.health)));
    _stats.emplace(StatType::Damage, Stat(static_cast<float>(entitySO.damage)));
    _stats.emplace(StatType::Armor, Stat(0));
    _stats.emplace(StatType::AttackSpeed, Stat(entitySO.attackSpeed));
    _stats.emplace(StatType::CriticalChance, Stat(entitySO.criticalChance));
    _stats.emplace(StatType::CriticalDamage, Stat(entitySO.criticalDamage));
    _stats.emplace(StatType::MinAttackRange, Stat(static_cast<float>(entitySO.minAttackRange)));
    _stats.emplace(StatType::MaxAttackRange, Stat(static_cast<float>(entitySO.maxAttackRange)));
    _stats.emplace(StatType::DetectionRange, Stat(static_cast<float>(entitySO.detectionRange)));
}

float StatsManager::GetStatValue(StatType type) const {
    const Stat* stat = GetStat(type);
    return stat ? stat->GetValue() : 0.0f;
}

const Stat* StatsManager::GetStat(StatType type) const {
    const auto it = _stats.find(type);
    return it == _stats.end() ? nullptr : &it->second;
}

void StatsManager::AddModifier(const StatModifier& modifier) {
    const auto it = _stats.find(modifier.TargetStat);
    if (it == _stats.end() || modifier.Value == 0) return;
    it->second.AddModifier(modifier);
}

void StatsManager::AddModifiers(std::span<const StatModifier> modifiers) {
    for (const StatModifier& m : modifiers)
        AddModifier(m);
}

void StatsManager::RemoveModifier(const StatModifier& modifier) {
    const auto it = _stats.find(modifier.TargetStat);
    if (it != _stats.end()) it->second.RemoveModifier(modifier);
}

}  // namespace selvane::keldwyn::core
