/*
 * Fills a world with the objects of one battle and ties them together by pointer. The definition
 * and asset catalogues come first, and the soldier templates in the asset catalogue are wrapped so
 * that their figures can walk. Camera, level parent, match, both sides and the waves follow, each
 * kept as a local reference. The last block hands those references to the match manager, so it
 * must come after every object it names has been created.
 */
#include "content/GameScene.h"

#include "content/templates/BattleTemplates.h"
#include "engine/nav/Navigation.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Modules/NavMovableAgent.h"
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

namespace {

// A battle template that also walks: the crowd agent and its adapter under the template's
// movement wrapper.
eng::TemplateRef Walking(const eng::TemplateRef& pf) {
    // The capture is by value because BuildGameScene assigns the result over the very reference it
    // passes in. A captured reference would then lead to the wrapper itself, and building it would
    // never end.
    return eng::MakeTemplate(pf->name, [pf](eng::Object& root) {
        // The battle template builds first, so the agent and its adapter are added to a root that
        // already has its battle parts.
        pf->build(root);
        auto& agent = root.Add<eng::NavAgent>();
        agent.radius = 0.4f;
        agent.stoppingDistance = 0.5f;
        root.Add<core::NavMovableAgent>();
    });
}

}  // namespace

// The level id arrives as a function and is only stored here, so building the scene does not yet
// fix the level.
void BuildGameScene(eng::World& world, const GameContent& content, std::function<int()> levelId) {
    AddDefinitionCatalogue(world, content);
    auto& assets = world.Create("GameAssets").Add<core::GameAssets>();
    AddSoldierTemplates(assets, content.definitions);
    // Has to follow AddSoldierTemplates, since it replaces each listed template in place.
    for (auto* list : {&assets.soldierList, &assets.orcList})
        for (core::SoldierAsset& soldier : *list)
            soldier.pf = Walking(soldier.pf);
    world.Create("Camera").Add<core::CameraController>();
    eng::Object& levelParent = world.Create("Level");

    eng::Object& match = world.Create("GameManager");
    auto& manager = match.Add<GameManager>();
    auto& counters = match.Add<core::GameMetadataManager>();

    // The level exists once the manager's creation step has run, before the sides' own: the Orc
    // side counts its construction points at its creation.
    eng::Object& humanObject = world.Create("HumanPlayer");
    auto& human = humanObject.Add<core::HumanPlayerManager>();
    human.team = core::Team::Human;
    auto& elixir = humanObject.Add<core::PlayerElixirModule>();
    auto& health = humanObject.Add<core::HealthModule>();
    health.destroyOnDeath = false;  // the side's object outlives its health
    // Both modules sit on the human side's own object, next to the manager that points at them.
    human.playerElixirModule = &elixir;
    human.healthModule = &health;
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
