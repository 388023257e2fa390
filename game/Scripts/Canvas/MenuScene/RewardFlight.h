#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace selvane::keldwyn::core {

// Flies a claimed reward's icons from an interface element (its pivot) to their counter, when the
// scene has a reward flight manager. Call it once the reward is in the save.
void FlyRewardFrom(const RewardData& reward, const eng::Object& from);

}  // namespace selvane::keldwyn::core
