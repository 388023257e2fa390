#pragma once

#include <array>
#include <span>

#include "game/GameData/EntitySO.h"
#include "game/Scripts/Game/Entities/Stats/Stat.h"

namespace selvane::keldwyn::core {

// The nine stats of one entity, built from its unit definition (Armor starts at 0).
class StatsManager {
public:
    explicit StatsManager(const EntitySO& entitySO);

    int Id() const { return id; }
    float GetStatValue(StatType type) const;
    const Stat* GetStat(StatType type) const;
    // A modifier of value 0 (either sign) is dropped.
    void AddModifier(const StatModifier& modifier);
    void AddModifiers(std::span<const StatModifier> modifiers);
    void RemoveModifier(const StatModifier& modifier);

private:
    // Indexed by StatType: every entity has all nine, read many times a frame.
    int id;
    std::array<Stat, kStatTypeCount> _stats;
};

}  // namespace selvane::keldwyn::core
