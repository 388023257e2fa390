#include "content/scenes/GameScene.h"

#include "content/interface/BattlePage.h"
#include "content/interface/DevelopmentOverlays.h"
#include "content/interface/Framework.h"
#include "content/interface/Tutorial.h"
#include "content/interface/UnitCards.h"
#include "content/templates/BattleTemplates.h"
#include "engine/nav/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Camera/CameraMoveAction.h"
#include "game/Scripts/Game/Camera/DragDetectorLegacy.h"
#include "game/Scripts/Game/Camera/ZoomDetectorLegacy.h"
#include "game/Scripts/Game/Entities/Modules/NavMovableAgent.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Game/GameManager/WaveManager.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/GameAssets.h"
#include "game/Scripts/Session/SODatabase.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

namespace {

// The follow camera on the controller's object, its target, the move action and the sun.
void AddCamera(eng::World& world, core::CameraController& controller) {
    eng::Object& object = controller.Owner();
    eng::Object& target = world.Create("CameraTarget");
    AddColliderProbe(world, target);
    object.SetTag("MainCamera");
    auto& camera = object.Add<eng::Camera>();
    camera.followTarget = &target;
    // Low enough over the field that the lanes ahead of the keep run far up the screen.
    camera.followOffset = {0, 40, -64};
    camera.hasFollowOffset = true;
    camera.backgroundColor = {0.42f, 0.62f, 0.36f, 1};
    object.Add<core::CameraMoveAction>().camera = &controller;
    // The battle opens framed between the page's bars.
    controller.coveredRows = [](glm::vec2 screen) { return BattlePageCover(screen); };

    eng::Object& sun = world.Create("Sun");
    sun.SetRotation(glm::quat(glm::radians(glm::vec3(55, 30, 0))));
    sun.Add<eng::Light>();
}

// Drags pan the camera and pinches or the wheel zoom it.
void AddTouchInput(eng::World& world, core::CameraController& controller) {
    eng::Ref<core::CameraController> ref = &controller;
    eng::Object& input = world.Create("TouchInput");
    auto& drag = input.Add<core::DragDetectorLegacy>();
    auto& zoom = input.Add<core::ZoomDetectorLegacy>();
    zoom.hasZoom = true;
    drag.OnDragDeltaEvent.Add(&drag, [ref](glm::vec3 d) {
        if (ref) ref->OnSwipeDeltaChanged(d);
    });
    zoom.OnDragDeltaEvent.Add(&zoom, [ref](float d) {
        if (ref) ref->DeltaZoomCamera(d);
    });
}

}  // namespace

void BuildGameScene(eng::World& world, const GameContent& content, std::function<int()> levelId) {
    BuildFramework(world, core::ESceneName::GameScene);
    if (auto* catalogue = world.FindFirst<ui::GUIAssets>()) AddUnitCards(*catalogue, content);
    AddDefinitionCatalogue(world, content);
    auto& assets = world.Create("GameAssets").Add<core::GameAssets>();
    AddSoldierTemplates(assets, content.definitions);
    for (auto* list : {&assets.soldierList, &assets.orcList})
        for (core::SoldierAsset& soldier : *list)
            soldier.pf = Walking(soldier.pf);
    if (content.towers) {
        assets.towerList = content.towers->humanBaseTowers;
        assets.orcTowerList = content.towers->orcBaseTowers;
    }
    auto& camera = world.Create("Camera").Add<core::CameraController>();
    // Before the level: its start (the first battle clears the lessons' flags) comes before the
    // level's objects call its triggers.
    BuildTutorial(world);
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

    // After the battle's own objects, in this order: camera, touch input, then the page.
    AddCamera(world, camera);
    AddTouchInput(world, camera);
    BuildBattlePage(world, content);
}

}  // namespace content
