#pragma once

#include "game/GameData/Waves/ESoliderType.h"

namespace selvane::keldwyn::core {

struct WaveCharacter {
    ESoliderType characterType = ESoliderType::Archer;
    int amount = 0;
    bool isBoss = false;
    bool isElite = false;
    int armor = 0;  // shield bars given to each one
};

}  // namespace selvane::keldwyn::core
