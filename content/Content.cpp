#include "content/Content.h"

namespace content {

ContentResult LoadContent(const std::filesystem::path& assetsDir) {
    DefinitionsResult definitions = LoadDefinitions(assetsDir / "data");
    if (!definitions.value) return {nullptr, std::move(definitions.errors)};
    LevelsResult levels = LoadLevels(assetsDir / "levels", *definitions.value);
    if (!levels.errors.empty()) return {nullptr, std::move(levels.errors)};
    auto content = std::make_shared<GameContent>();
    content->definitions = std::move(*definitions.value);
    content->levels = std::move(levels.levels);
    return {std::move(content), {}};
}

}  // namespace content
