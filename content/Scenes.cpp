#include "content/Scenes.h"

#include "content/GameScene.h"
#include "content/scenes/BattlePage.h"
#include "content/scenes/Framework.h"
#include "engine/core/Log.h"
#include "game/Scripts/Game/GameManager/GameData.h"

namespace content {

bool RegisterScenes(eng::World& world) {
    return RegisterScenes(world, KELDWYN_ASSETS_DIR);
}

bool RegisterScenes(eng::World& world, const std::filesystem::path& assetsDir) {
    ContentResult loaded = LoadContent(assetsDir);
    if (!loaded.content) {
        for (const std::string& error : loaded.errors)
            eng::Log::Error("Invalid game data: " + error);
        return false;
    }
    RegisterScenes(world, std::move(loaded.content));
    return true;
}

void RegisterScenes(eng::World& world, std::shared_ptr<const GameContent> content) {
    RegisterLevels(world, content->levels);
    using selvane::keldwyn::core::ESceneName;
    world.RegisterScene("LoadingScene", [content](eng::World& w) {
        AddDefinitionCatalogue(w, *content);
        BuildFramework(w, ESceneName::LoadingScene);
    });
    world.RegisterScene("MenuScene", [content](eng::World& w) {
        AddDefinitionCatalogue(w, *content);
        BuildFramework(w, ESceneName::MenuScene);
    });
    world.RegisterScene("GameScene", [content](eng::World& w) {
        BuildFramework(w, ESceneName::GameScene);
        // The set-up record lives on the long-lived object; without it (a battle started
        // directly) the tutorial battle's level 0 is the record's default too.
        BuildGameScene(w, *content, [] {
            auto* data = selvane::keldwyn::core::GameData::Instance();
            return data ? data->LevelId : 0;
        });
        BuildBattlePage(w, *content);
    });
}

}  // namespace content
