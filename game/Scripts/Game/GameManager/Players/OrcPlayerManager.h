#pragma once

#include "game/Scripts/Game/GameManager/Players/PlayerManager.h"

namespace selvane::keldwyn::core {

// Beaten once as many of its wave soldiers have died as the level spawns in total.
class OrcPlayerManager : public PlayerManager {
public:
    bool IsAlive() const override { return orcWaveKill < maxOrcCount; }

protected:
    int orcWaveKill = 0;
    int maxOrcCount = 0;
};

}  // namespace selvane::keldwyn::core
