#include "content/scenes/MenuScene.h"

#include "content/interface/Framework.h"
#include "content/interface/UnitCards.h"

namespace content {

void BuildMenuScene(eng::World& world, const GameContent& content) {
    AddDefinitionCatalogue(world, content);
    BuildFramework(world, selvane::keldwyn::core::ESceneName::MenuScene);
    AddUnitCards(world, content);
}

}  // namespace content
