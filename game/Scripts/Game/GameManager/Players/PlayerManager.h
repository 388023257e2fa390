#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Team.h"

namespace selvane::keldwyn::core {

// One side of a battle. Soldiers, towers, spawners and summoning come with the sides' own work.
class PlayerManager : public eng::Component {
public:
    core::Team team = core::Team::None;

    core::Team Team() const { return team; }
    virtual bool IsAlive() const = 0;
};

}  // namespace selvane::keldwyn::core
