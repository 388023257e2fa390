#pragma once

#include <vector>

#include "game/GameData/Waves/Wave.h"

namespace selvane::keldwyn::core {

struct WaveSO {
    std::vector<Wave> waves;
    float waveDuration = 0;      // between the starts of two waves
    float startingDuration = 0;  // before the first wave
};

}  // namespace selvane::keldwyn::core
