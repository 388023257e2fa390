/*
 * Entering defeat just freezes the match; Tick and Exit keep the base's empty bodies.
 */
#pragma once

#include "game/Scripts/Game/GameManager/States/GameState.h"

namespace selvane::keldwyn::core {

class GameDefeatState : public GameState {
public:
    void Enter() override { FreezeMatch(); }
};

}  // namespace selvane::keldwyn::core
