#pragma once

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The start-up scene: the catalogue of data definitions, the interface framework, which makes the
// long-lived object of the run here, and the loading page.
void BuildLoadingScene(eng::World& world, const GameContent& content);

}  // namespace content
