#pragma once

#include <functional>

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// The catalogue of data definitions that every scene holds.
void AddDefinitionCatalogue(eng::World& world, const GameContent& content);

// The battle scene: catalogues, camera, level parent, match manager and counters, both sides and
// the wave manager, in that creation order (the level exists before the sides are created).
// `levelId` names the level to load ("Levels/Level<id>").
void BuildGameScene(eng::World& world, const GameContent& content, std::function<int()> levelId);

}  // namespace content
