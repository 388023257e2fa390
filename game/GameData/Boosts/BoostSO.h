/*
 * A plain record with an id, the kind of boost and its strength as a float.
 */
#pragma once

#include "game/GameData/Boosts/EBoostType.h"

namespace selvane::keldwyn::core {

struct BoostSO {
    int id = 0;
    EBoostType type = EBoostType::GoldBoost;
    float value = 0;
};

}  // namespace selvane::keldwyn::core
