/*
 * Loads the game's data in two stages and packs it into one shared, read-only GameContent.
 * Definitions come first because levels refer to them by name; an error in either stage returns
 * null content with that stage's messages.
 */
#include "content/Content.h"

#include "game/Scripts/Session/SODatabase.h"

namespace content {

ContentResult LoadContent(const std::filesystem::path& assetsDir) {
    DefinitionsResult definitions = LoadDefinitions(assetsDir / "data");
    if (!definitions.value) return {nullptr, std::move(definitions.errors)};
    LevelsResult levels = LoadLevels(assetsDir / "levels", *definitions.value);
    if (!levels.errors.empty()) return {nullptr, std::move(levels.errors)};
    auto content = std::make_shared<GameContent>();
    content->definitions = std::move(*definitions.value);
    content->levels = std::move(levels.levels);
    // Built from the definitions in their final place, after the move.
    content->towers = MakeTowerTemplates(content->definitions);
    return {std::move(content), {}};
}

void AddDefinitionCatalogue(eng::World& world, const GameContent& content) {
    auto& database = world.Create("SODatabase").Add<selvane::keldwyn::core::SODatabase>();
    database.boostList = content.definitions.soDatabase.boostList;
    database.soldierSOList = content.definitions.soDatabase.soldierSOList;
    database.towerSOList = content.definitions.soDatabase.towerSOList;
}

}  // namespace content
