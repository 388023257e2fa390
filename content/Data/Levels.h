#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/Data/Definitions.h"
#include "content/levels/LaneNodes.h"
#include "engine/core/World.h"

namespace content {

// A spawner, crystal or construction point of a level file.
struct StructureData {
    core::Team team = core::Team::None;
    glm::vec3 position{0.0f};
    std::shared_ptr<const core::EntitySO> stats;  // none for a construction point
};

// One level file of assets/levels: its LevelManager's values, walkable ground, lanes and structures.
struct LevelData {
    int id = 0;
    std::shared_ptr<const core::WaveSO> waveSO;
    float defaultZoom = 1;
    glm::vec3 confinerPosition{0.0f};
    glm::vec3 confinerScale{1.0f};
    std::optional<glm::vec3> cameraStartingFocusPoint;
    std::string seasonMaterial;
    std::string waterMaterial;
    glm::vec2 groundSize{0.0f};  // walkable ground centred on the level's origin
    std::vector<LaneNodeData> pathNodes;
    std::vector<StructureData> spawners;
    std::vector<StructureData> crystals;
    std::vector<StructureData> buildingPoints;
};

struct LevelsResult {
    std::vector<LevelData> levels;
    std::vector<std::string> errors;
};

// Reads every .json file of `dir`; wave definitions are looked up by name in `definitions`.
LevelsResult LoadLevels(const std::filesystem::path& dir, const Definitions& definitions);

// The level object's template: a root with its LevelManager, the confiner and the focus point.
eng::TemplateRef MakeLevelTemplate(const LevelData& level);

// Registers each level as the resource "Levels/Level<id>".
void RegisterLevels(eng::World& world, const std::vector<LevelData>& levels);

}  // namespace content
