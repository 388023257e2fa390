#pragma once

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The battle scene's camera and interface: the follow camera with its controller, target, move
// action, drag and zoom detectors, and the battle page with a card per soldier of the team, the
// elixir bar, the shared health, the speed toggle and the pause popup. Call it after the scene's
// framework and the battle's own objects (it joins the camera to the controller's object).
void BuildBattlePage(eng::World& world, const GameContent& content);

}  // namespace content
