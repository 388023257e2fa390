#pragma once

#include "game/Scripts/Game/GameManager/AI/Actions/AIAction.h"

namespace selvane::keldwyn::core {

// A pause whose length depends on the side's elixir, then a new choice. The brain does not list it,
// so it is never entered.
class AIWaitingAction : public AIAction {
public:
    void Init() override {}
    void Enter() override;
    void Exit() override {}
    void Tick() override {}
    bool IsValid() override { return true; }
};

}  // namespace selvane::keldwyn::core
