#pragma once

#include "game/Scripts/Game/GameManager/Players/PlayerManager.h"

namespace selvane::keldwyn::core {

class HumanPlayerManager : public PlayerManager {
public:
    bool IsAlive() const override { return isAlive; }
    void Surrender() { isAlive = false; }

private:
    bool isAlive = true;
};

}  // namespace selvane::keldwyn::core
