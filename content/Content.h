#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Data/Definitions.h"
#include "content/Data/Levels.h"

namespace content {

// Everything read from assets/: the data definitions and the levels.
struct GameContent {
    Definitions definitions;
    std::vector<LevelData> levels;
};

struct ContentResult {
    std::shared_ptr<const GameContent> content;  // null when anything was invalid
    std::vector<std::string> errors;
};

// Reads assets/data and assets/levels under `assetsDir`.
ContentResult LoadContent(const std::filesystem::path& assetsDir);

}  // namespace content
