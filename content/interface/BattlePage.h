#pragma once

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The battle scene's page, in place of the framework's placeholder under the scene's "Pages": a
// card per soldier of the team, the elixir bar, the shared health, the speed toggle and the pause
// popup. Call it after the scene's framework.
void BuildBattlePage(eng::World& world, const GameContent& content);

}  // namespace content
