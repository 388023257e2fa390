#pragma once

#include <vector>

#include "game/GameData/Waves/WaveCharacter.h"

namespace selvane::keldwyn::core {

struct Wave {
    std::vector<WaveCharacter> waveCharacterList;
    float spawnDuration = 0;  // spread of the whole wave, seconds of game time
};

}  // namespace selvane::keldwyn::core
