#pragma once

#include <vector>

#include "content/levels/Levels.h"
#include "content/templates/TowerTemplates.h"
#include "engine/core/World.h"

namespace content {

// The level object's template: a root with its LevelManager, the confiner and the focus point, and
// the battlefield: ground, lanes, spawners, crystals, construction points and the boss bar. The
// points' default towers come from `towers`; without it every point starts empty.
eng::TemplateRef MakeLevelTemplate(const LevelData& level,
                                   std::shared_ptr<const TowerTemplates> towers = nullptr);

// Registers each level as the resource "Levels/Level<id>".
void RegisterLevels(eng::World& world, const std::vector<LevelData>& levels,
                    std::shared_ptr<const TowerTemplates> towers = nullptr);

// Creates the nodes (with their tap colliders and markers) and the drawn lanes under the level's root.
void BuildLaneNodes(eng::Object& levelRoot, const std::vector<LaneNodeData>& nodes);

}  // namespace content
