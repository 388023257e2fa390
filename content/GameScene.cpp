#include "content/GameScene.h"

#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Game/GameManager/WaveManager.h"
#include "game/Scripts/Session/GameAssets.h"
#include "game/Scripts/Session/SODatabase.h"

namespace content {

namespace core = selvane::keldwyn::core;

void AddDefinitionCatalogue(eng::World& world, const GameContent& content) {
    auto& database = world.Create("SODatabase").Add<core::SODatabase>();
    database.boostList = content.definitions.soDatabase.boostList;
    database.soldierSOList = content.definitions.soDatabase.soldierSOList;
    database.towerSOList = content.definitions.soDatabase.towerSOList;
}

void BuildGameScene(eng::World& world, const GameContent& content, std::function<int()> levelId) {
    AddDefinitionCatalogue(world, content);
    // Soldier and tower templates join the battle catalogue with their own components.
    world.Create("GameAssets").Add<core::GameAssets>();
    world.Create("Camera").Add<core::CameraController>();
    eng::Object& levelParent = world.Create("Level");

    eng::Object& match = world.Create("GameManager");
    auto& manager = match.Add<GameManager>();
    auto& counters = match.Add<core::GameMetadataManager>();

    auto& human = world.Create("HumanPlayer").Add<core::HumanPlayerManager>();
    human.team = core::Team::Human;
    auto& orc = world.Create("OrcPlayer").Add<core::OrcPlayerManager>();
    orc.team = core::Team::Orc;

    auto& waves = world.Create("WaveManager").Add<core::WaveManager>();
    const auto& units = content.definitions.waveManager;
    waves.team = core::Team::Orc;
    waves.archerSO = units.archerSO;
    waves.knightSO = units.knightSO;
    waves.mageSO = units.mageSO;
    waves.spearSO = units.spearSO;

    manager.humanPlayer = &human;
    manager.orcPlayer = &orc;
    manager.gameMetadataManager = &counters;
    manager.levelParent = &levelParent;
    manager.waveManager = &waves;
    manager.levelIdSource = std::move(levelId);
}

}  // namespace content
