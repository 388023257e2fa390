#pragma once

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The home scene: the catalogue of data definitions and the interface framework.
void BuildMenuScene(eng::World& world, const GameContent& content);

}  // namespace content
