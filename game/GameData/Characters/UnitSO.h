#pragma once

#include <string>

#include "game/GameData/EntitySO.h"

// A summonable soldier, and the base of towers. Sprite and string references are ids the engine resolves.
struct UnitSO : selvane::keldwyn::core::EntitySO {
    int elixirCost = 0;
    std::string uiSprite;
    std::string titleLS;
    std::string descriptionLS;
};
