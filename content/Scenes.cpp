#include "content/Scenes.h"

#include "content/GameScene.h"
#include "engine/core/Log.h"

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
    for (const char* name : {"LoadingScene", "MenuScene"}) {
        world.RegisterScene(name, [content](eng::World& w) { AddDefinitionCatalogue(w, *content); });
    }
    // The set-up record's level id; 0 (the tutorial battle) is also the record's default.
    world.RegisterScene("GameScene",
                        [content](eng::World& w) { BuildGameScene(w, *content, [] { return 0; }); });
}

}  // namespace content
