#pragma once

#include "game/Scripts/Game/GameManager/Players/PlayerManager.h"

namespace selvane::keldwyn::core {

// The wave-driven side: summons for free and is beaten once every wave soldier it will spawn has died.
class OrcPlayerManager : public PlayerManager {
public:
    bool CanSummonSoldier(int /*soldierId*/) override { return true; }
    bool IsAlive() const override { return orcWaveKill < maxOrcCount; }
    // Share of the wave soldiers killed, 0 on a level without any.
    float GetOrcKillRatio() const;
    int OrcWaveKill() const { return orcWaveKill; }
    int MaxOrcCount() const { return maxOrcCount; }
    int TowerCount() const { return towerCount; }

    void Awake() override;
    void Start() override;

protected:
    int orcWaveKill = 0;
    int maxOrcCount = 0;
    int towerCount = 0;
};

}  // namespace selvane::keldwyn::core
