#pragma once

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The home scene: the catalogue of data definitions, the interface framework with the unit cards of
// the catalogue, the adventure map with its camera, and the home page over it.
void BuildMenuScene(eng::World& world, const GameContent& content);

}  // namespace content
