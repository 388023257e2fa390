#pragma once

#include <memory>

#include "content/Content.h"
#include "engine/core/World.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/Scripts/Session/GUIAssets.h"

namespace content {

// The one unit card of the battle page and the upgrade page: the unit's portrait and name, its
// elixir price, the level badge and upgrade mark the menus show, the selection glow and the
// overlay of the elixir still missing in battle. 200 x 270 canvas units, pivot at the centre.
eng::TemplateRef UnitCardTemplate(const std::shared_ptr<const ::UnitSO>& unit);

// Every unit of the player's team (soldiers, then towers) as a card of the catalogue, by its id.
void AddUnitCards(selvane::keldwyn::ui::GUIAssets& assets, const GameContent& content);

}  // namespace content
