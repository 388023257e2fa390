#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/Data/Definitions.h"
#include "engine/core/World.h"

namespace content {

// One level file of assets/levels: what its LevelManager is given. Lanes and structures come later.
struct LevelData {
    int id = 0;
    std::shared_ptr<const core::WaveSO> waveSO;
    float defaultZoom = 1;
    glm::vec3 confinerPosition{0.0f};
    glm::vec3 confinerScale{1.0f};
    std::optional<glm::vec3> cameraStartingFocusPoint;
    std::string seasonMaterial;
    std::string waterMaterial;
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
