/*
 * Computes gold prices and rewards from two level curves, one whose steps grow and one with equal
 * steps.
 */
#include "game/Scripts/Utils/GameConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::core {

int GameConfig::GetQuadraticProgression(int baseValue, float upgradeValue, int level) {
    // Levels of 1 and below all give the base value.
    const std::int64_t n = level > 1 ? level : 1;
    // Wider than the int the progression is written in, so huge levels cannot overflow.
    const std::int64_t t = n * (n - 1) / 2;
    return TruncToInt(std::floor(static_cast<float>(t) * upgradeValue + static_cast<float>(baseValue)));
}

int GameConfig::GetLinearProgression(int baseValue, float upgradeValue, int level) {
    // Negative levels count as 0, which is one step below the base.
    const int m = std::max(level, 0) - 1;
    return TruncToInt(std::floor(static_cast<float>(m) * upgradeValue + static_cast<float>(baseValue)));
}

int GameConfig::GetEntityGoldCost(int level) {
    // A unit at level 3 passes 4, which becomes 3 here: 3 steps of 20 on top of 20 make 80.
    return GetQuadraticProgression(EntityBaseUpgradeGoldCost, EntityAdditionalUpgradeGoldCost, level - 1);
}

int GameConfig::GetGoldAmountFromStageId(int stageId) {
    return GetLinearProgression(BaseGoldReward, AdditionalGoldReward, stageId + 1);
}

}  // namespace selvane::keldwyn::core
