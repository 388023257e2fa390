#include "content/scenes/LoadingScene.h"

#include "content/interface/Framework.h"

namespace content {

void BuildLoadingScene(eng::World& world, const GameContent& content) {
    AddDefinitionCatalogue(world, content);
    BuildFramework(world, selvane::keldwyn::core::ESceneName::LoadingScene);
}

}  // namespace content
