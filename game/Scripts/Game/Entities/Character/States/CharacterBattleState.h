#pragma once

#include "game/Scripts/Game/Entities/Character/States/CharacterState.h"

namespace selvane::keldwyn::core {

// Approaching the target that the targeting module picked, and standing while it is in range.
class CharacterBattleState : public CharacterState {
public:
    void Init() override {}
    void Enter() override {}
    void Tick() override;
    void Exit() override {}
};

}  // namespace selvane::keldwyn::core
