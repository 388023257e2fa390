#pragma once

#include <string>

#include "engine/loc/Localization.h"
#include "game/GameData/EntitySO.h"

// A summonable soldier, and the base of towers. The sprite is an id the engine resolves; the name and
// the description are entries of the string tables.
struct UnitSO : selvane::keldwyn::core::EntitySO {
    int elixirCost = 0;
    std::string uiSprite;
    eng::loc::LocalizedString titleLS;
    eng::loc::LocalizedString descriptionLS;
};
