#pragma once

#include "game/Scripts/Game/Entities/Towers/States/TowerState.h"

namespace selvane::keldwyn::core {

// The ruin: shown once the tower's health runs out, for the rest of the battle. It cannot be
// targeted, and it still counts in the price of a new tower of its kind.
class TowerDestroyController : public TowerState {
public:
    static constexpr double DestroyEffectDuration = 10.0;

    eng::TemplateRef pfDestroyEffect;
    eng::TemplateRef pfElixirExplosion;

    bool IsDetectable() const override { return false; }
    void OnEnter() override {}
    void OnExit() override {}
    // The fall: effects, the side's counter and, for an Orc tower, the player's reward.
    void OnEnable() override;

private:
    bool hasFallen = false;
};

}  // namespace selvane::keldwyn::core
