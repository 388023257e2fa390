#pragma once

#include "game/Scripts/Game/GameManager/States/GameState.h"

namespace selvane::keldwyn::core {

class GameRunningState : public GameState {
public:
    void Enter() override;
    // The human side is asked first, so both sides down in one frame is a Defeat.
    void Tick() override;
    void Exit() override;
};

}  // namespace selvane::keldwyn::core
