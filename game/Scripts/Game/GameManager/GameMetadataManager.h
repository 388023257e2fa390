#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// The match counters, all 0 when the battle starts; each has its own few writers.
class GameMetadataManager : public eng::Component {
public:
    int OrcKill = 0;
    int BossKill = 0;
    int DamageDealt = 0;
    int HumanKill = 0;
    int HumanSummoned = 0;
    int HumanTowerLost = 0;
    int OrcTowerLost = 0;
    int OrcTowerCount = 0;
    int OrcCrystalLost = 0;
    int OrcCrystalCount = 0;
    int TowerConstructionCount = 0;
};

}  // namespace selvane::keldwyn::core
