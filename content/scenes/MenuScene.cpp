#include "content/scenes/MenuScene.h"

#include "content/interface/Framework.h"

namespace content {

void BuildMenuScene(eng::World& world, const GameContent& content) {
    AddDefinitionCatalogue(world, content);
    BuildFramework(world, selvane::keldwyn::core::ESceneName::MenuScene);
}

}  // namespace content
