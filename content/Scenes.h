#pragma once

#include <filesystem>
#include <memory>

#include "content/Content.h"
#include "engine/core/World.h"

namespace content {

// Reads the designers' data from assets/ and registers the game's scenes ("LoadingScene",
// "MenuScene", "GameScene") and the level resources. Invalid data is logged, one line per problem,
// and nothing is registered: the game must not start on it (returns false).
bool RegisterScenes(eng::World& world);
bool RegisterScenes(eng::World& world, const std::filesystem::path& assetsDir);
// The same with content already read.
void RegisterScenes(eng::World& world, std::shared_ptr<const GameContent> content);

}  // namespace content
