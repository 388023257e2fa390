#pragma once

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The battle scene's camera and interface: the follow camera with its controller, target, move
// action, drag and zoom detectors, and the battle page with a card per soldier of the team, the
// elixir bar, the shared health, the speed toggle and the pause popup. Call it after the level
// exists (the detectors then step after the level's tap handlers) and after the scene's framework.
void BuildBattlePage(eng::World& world, const GameContent& content);

}  // namespace content
