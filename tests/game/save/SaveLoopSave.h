#pragma once

#include "game/Scripts/Session/Save/Save.h"

namespace selvane::keldwyn::core::testing {

// A large save that is a function of its step (its gold), so that a reader can tell a whole save
// of some step from a torn one.
inline Save SaveLoopSave(int step) {
    Save save;
    PlayerData& p = save.PlayerData;
    p.inventory.gold = step;
    p.inventory.gem = step % 1000;
    for (int id = 0; id < 400; ++id)
        p.adventure.stages.push_back({id, (id + step) % 4});
    return save;
}

}  // namespace selvane::keldwyn::core::testing
