/*
 * Takes a modifier out by value and folds the remaining ones over the base value.
 */
#include "game/Scripts/Game/Entities/Stats/Stat.h"

#include <algorithm>

namespace selvane::keldwyn::core {

void Stat::RemoveModifier(const StatModifier& modifier) {
    const auto it = std::find(_modifiers.begin(), _modifiers.end(), modifier);
    if (it != _modifiers.end()) _modifiers.erase(it);
}

float Stat::GetValue() const {
    float flat = 0;
    float percentAdd = 0;
    for (const StatModifier& m : _modifiers) {
        if (m.Type == StatModType::Flat) flat += m.Value;
        if (m.Type == StatModType::PercentAdd) percentAdd += m.Value;
    }
    // Base 100 with a Flat of 20 and two PercentAdds of 0.1 gives 120 x 1.2 = 144; a PercentMult
    // of 0.5 then makes it 216.
    float v = (baseValue + flat) * (1 + percentAdd);
    for (const StatModifier& m : _modifiers)
        if (m.Type == StatModType::PercentMult) v *= 1 + m.Value;
    return v;
}

}  // namespace selvane::keldwyn::core
