#pragma once

#include <vector>

#include "game/Scripts/Game/Entities/Stats/StatType.h"

namespace selvane::keldwyn::core {

enum class StatModType : int {
    Flat = 0,
    PercentAdd = 1,
    PercentMult = 2,
};

struct StatModifier {
    StatModifier(float value, StatModType type, StatType targetStat)
        : Value(value), Type(type), TargetStat(targetStat) {}

    float Value;
    StatModType Type;
    StatType TargetStat;

    friend bool operator==(const StatModifier&, const StatModifier&) = default;
};

// One stat: a base value and its modifiers; the value is worked out on every read.
class Stat {
public:
    explicit Stat(float baseValue) : baseValue(baseValue) {}

    float BaseValue() const { return baseValue; }
    void SetBaseValue(float value) { baseValue = value; }
    void AddModifier(const StatModifier& modifier) { _modifiers.push_back(modifier); }
    // Removes the first equal modifier, if any.
    void RemoveModifier(const StatModifier& modifier);
    void RemoveAllModifier() { _modifiers.clear(); }
    const std::vector<StatModifier>& Modifiers() const { return _modifiers; }
    // (base + Flats) x (1 + PercentAdds) x each (1 + PercentMult).
    float GetValue() const;

private:
    std::vector<StatModifier> _modifiers;
    float baseValue;
};

}  // namespace selvane::keldwyn::core
