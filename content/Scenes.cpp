/*
 * Turns the game's data into registered levels and scenes. Control runs from the overload without
 * a folder, through the one that loads and checks the content, to the one that registers it. The
 * scene builders run later and each holds a share of the content, so the data outlives the caller
 * that passed it in.
 */
#include "content/Scenes.h"

#include "content/levels/Battlefield.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Log.h"
#include "game/Scripts/Game/GameManager/GameData.h"

namespace content {

bool RegisterScenes(eng::World& world) {
    return RegisterScenes(world, KELDWYN_ASSETS_DIR);
}

bool RegisterScenes(eng::World& world, const std::filesystem::path& assetsDir) {
    ContentResult loaded = LoadContent(assetsDir);
    // Missing content is what counts as failure, and the errors are logged only in that case.
    if (!loaded.content) {
        for (const std::string& error : loaded.errors)
            eng::Log::Error("Invalid game data: " + error);
        return false;
    }
    RegisterScenes(world, std::move(loaded.content));
    return true;
}

// The content is dereferenced at once, so it must not be null.
void RegisterScenes(eng::World& world, std::shared_ptr<const GameContent> content) {
    RegisterLevels(world, content->levels, content->towers);
    world.RegisterScene("LoadingScene", [content](eng::World& w) { BuildLoadingScene(w, *content); });
    world.RegisterScene("MenuScene", [content](eng::World& w) { BuildMenuScene(w, *content); });
    world.RegisterScene("GameScene", [content](eng::World& w) {
        // The set-up record lives on the long-lived object; without it (a battle started
        // directly) the tutorial battle's level 0 is the record's default too.
        BuildGameScene(w, *content, [] {
            // Looked up when the id is asked for, not at registration, so a battle gets the level
            // the record holds at that moment.
            auto* data = selvane::keldwyn::core::GameData::Instance();
            return data ? data->LevelId : 0;
        });
    });
}

}  // namespace content
