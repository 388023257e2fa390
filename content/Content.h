#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/data/Definitions.h"
#include "content/levels/Levels.h"
#include "content/templates/TowerTemplates.h"
#include "engine/core/World.h"

namespace content {

// Everything read from assets/: the data definitions and the levels, with the tower templates
// built from the definitions once (the levels' pre-placed towers and the battle's catalogue).
struct GameContent {
    Definitions definitions;
    std::vector<LevelData> levels;
    std::shared_ptr<const TowerTemplates> towers;
};

struct ContentResult {
    std::shared_ptr<const GameContent> content;  // null when anything was invalid
    std::vector<std::string> errors;
};

// Reads assets/data and assets/levels under `assetsDir`.
ContentResult LoadContent(const std::filesystem::path& assetsDir);

// The catalogue of data definitions that every scene holds (an SODatabase).
void AddDefinitionCatalogue(eng::World& world, const GameContent& content);

}  // namespace content
