#include "content/Scenes.h"

namespace content {

void RegisterScenes(eng::World& world) {
    for (const char* name : {"LoadingScene", "MenuScene", "GameScene"}) {
        world.RegisterScene(name, [](eng::World&) {});
    }
}

}  // namespace content
