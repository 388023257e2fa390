#pragma once

#include "engine/core/Routine.h"
#include "game/Scripts/Game/GameManager/States/GameState.h"

namespace selvane::keldwyn::core {

class GameStartingState : public GameState {
public:
    void Enter() override;
    // Runs on the manager: 0.25 s of game time, then Running.
    eng::Routine GoToRunningState();
};

}  // namespace selvane::keldwyn::core
