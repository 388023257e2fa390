#pragma once

#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"

namespace selvane::keldwyn::core {

// A health bar whose points are the level's bosses: each boss death takes one.
class PlayerWaveBossHealth : public HealthModule {
public:
    // Replaces the health module's own start: the bar is sized from the waves, not from stats.
    void Start() override;

private:
    void TakePoint();
};

}  // namespace selvane::keldwyn::core
