#pragma once

#include "game/Scripts/Game/Entities/Towers/States/TowerState.h"

namespace selvane::keldwyn::core {

// The tower while it is being built: it can be hit, and it becomes the fighting tower once its
// construction time has passed, keeping the health it lost.
class TowerConstructionController : public TowerState {
public:
    float BuildDuration() const { return buildDuration; }
    float BuildTimer() const { return buildTimer; }
    // 12 s less the side's construction boosts, never below 0; 12 s for a side without boosts.
    float GetBuildDuration() const;

    void OnEnter() override;
    void OnExit() override;
    void OnEnable() override;
    void Update() override;

private:
    float buildDuration = 0;
    float buildTimer = 0;
    eng::ScopedConnections deathConnection;
};

}  // namespace selvane::keldwyn::core
