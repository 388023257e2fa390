#pragma once

#include <memory>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Session/GUIAssets.h"

namespace content {

// The one unit card template, for a unit and (when known) its battle template, whose controller the
// card reads from a hidden copy: the portrait, the name, the elixir price with its pulse, the overlay
// of the elixir still missing, and for the upgrade screens the level badge, the upgrade mark and the
// selection frame.
eng::TemplateRef UnitCardTemplate(const std::shared_ptr<const ::UnitSO>& unit, eng::TemplateRef pfUnit);

// The scene's catalogue of cards (the GUIAssets of its interface): one per soldier and tower of the
// player's team, in soDatabase order, each with its battle template.
void AddUnitCards(eng::World& world, const GameContent& content);

}  // namespace content
