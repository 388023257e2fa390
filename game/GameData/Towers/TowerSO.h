#pragma once

#include "game/GameData/Characters/UnitSO.h"

namespace selvane::keldwyn::core {

struct TowerSO : ::UnitSO {
    // 0 for a base tower (built on an empty construction point), else the upgrade branch it belongs to.
    int upgradeId = 0;
};

}  // namespace selvane::keldwyn::core
