#include "content/Content.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/Scripts/Game/GameManager/GameData.h"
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
    content->towers = MakeTowerTemplates(content->definitions);
    return {std::move(content), {}};
}

std::shared_ptr<const GameContent> LoadContentOrLog(const std::filesystem::path& assetsDir) {
    ContentResult loaded = LoadContent(assetsDir);
    for (const std::string& error : loaded.errors)
        eng::Log::Error("Invalid game data: " + error);
    return std::move(loaded.content);
}

std::optional<std::string> StageProblem(const GameContent& content, int stage) {
    using selvane::keldwyn::core::GameData;
    const int level = GameData::LevelIdOfStage(stage);
    if (stage < 0 || stage > GameData::LastStageId)
        return "stage " + std::to_string(stage) + " (level " + std::to_string(level) +
               ") is outside the adventure, stages 0 to " + std::to_string(GameData::LastStageId);
    const bool found = std::any_of(content.levels.begin(), content.levels.end(),
                                   [level](const LevelData& l) { return l.id == level; });
    if (found) return std::nullopt;
    return "stage " + std::to_string(stage) + " plays level " + std::to_string(level) +
           ", which does not exist";
}

void AddDefinitionCatalogue(eng::World& world, const GameContent& content) {
    auto& database = world.Create("SODatabase").Add<selvane::keldwyn::core::SODatabase>();
    database.boostList = content.definitions.soDatabase.boostList;
    database.soldierSOList = content.definitions.soDatabase.soldierSOList;
    database.towerSOList = content.definitions.soDatabase.towerSOList;
}

}  // namespace content
