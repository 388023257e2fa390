#pragma once

#include <functional>

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The battle scene, in this creation order: the interface framework, the catalogues, the camera's
// controller, the level parent, the match manager and its counters, both sides and the wave manager
// (the level exists before the sides are created), then the follow camera, the touch input and the
// battle page. `levelId` names the level to load ("Levels/Level<id>").
void BuildGameScene(eng::World& world, const GameContent& content, std::function<int()> levelId);

}  // namespace content
