#pragma once

#include "engine/core/World.h"

namespace content {

// Registers the game's scenes ("LoadingScene", "MenuScene", "GameScene") and resources.
void RegisterScenes(eng::World& world);

}  // namespace content
