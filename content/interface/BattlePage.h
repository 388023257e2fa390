#pragma once

#include <glm/glm.hpp>

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The battle scene's page, in place of the framework's placeholder under the scene's "Pages": a
// card per soldier of the team, the elixir bar, the shared health, the speed toggle and the pause
// popup. Call it after the scene's framework.
void BuildBattlePage(eng::World& world, const GameContent& content);

// The screen rows the battle page's bars take at a screen size, in pixels: x the health bar's at
// the top, y the cards' and the elixir bar's at the bottom. The battle camera frames the field
// between them.
glm::vec2 BattlePageCover(glm::vec2 screen);

}  // namespace content
