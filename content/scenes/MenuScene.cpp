#include "content/scenes/MenuScene.h"

#include <glm/gtc/quaternion.hpp>

#include "content/interface/Framework.h"
#include "content/interface/HomePage.h"
#include "content/interface/Settings.h"
#include "content/interface/UnitCards.h"
#include "content/templates/MapTemplates.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventurePage.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Camera/CameraMoveAction.h"
#include "game/Scripts/Game/Camera/DragDetectorLegacy.h"
#include "game/Scripts/Session/GUIAssets.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

namespace {

// Visible width of the map, in world units across the screen.
constexpr float kMapViewWidth = 40;

// The map's camera: looking down the road at 45 degrees, dragged along it; the arrows move it too.
void AddMapCamera(eng::World& world, const AdventureMapLayout& layout) {
    eng::Object& object = world.Create("Camera");
    auto& controller = object.Add<core::CameraController>();
    controller.startingDesiredSize = kMapViewWidth;
    eng::Object& target = world.Create("CameraTarget");
    // Before any victory: the first stages, just past the home keep.
    target.SetPosition({0, 0, layout.stages.empty() ? 0 : layout.stages.front().z + 8});
    object.SetTag("MainCamera");
    auto& camera = object.Add<eng::Camera>();
    camera.followTarget = &target;
    camera.followOffset = {0, 50, -50};
    camera.hasFollowOffset = true;
    camera.backgroundColor = {0.27f, 0.47f, 0.22f, 1};
    object.Add<core::CameraMoveAction>().camera = &controller;
    eng::Object& confiner = world.Create("Confiner");
    controller.SetConfiner(&confiner);
    // The confiner's scale is the ground it keeps the view on, in tens of units.
    confiner.SetPosition({layout.centre.x, 0, layout.centre.y});
    confiner.SetLocalScale({layout.size.x / 10, 1, layout.size.y / 10});

    eng::Object& input = world.Create("TouchInput");
    auto& drag = input.Add<core::DragDetectorLegacy>();
    drag.dragAxis = core::DragAxis::Vertical;
    eng::Ref<core::CameraController> ref = &controller;
    drag.OnDragDeltaEvent.Add(&drag, [ref](glm::vec3 d) {
        if (ref) ref->OnSwipeDeltaChanged(d);
    });

    eng::Object& sun = world.Create("Sun");
    sun.SetRotation(glm::quat(glm::radians(glm::vec3(50, 35, 0))));
    sun.Add<eng::Light>().ambient = {0.45f, 0.47f, 0.52f};
}

}  // namespace

void BuildMenuScene(eng::World& world, const GameContent& content) {
    AddDefinitionCatalogue(world, content);
    BuildFramework(world, core::ESceneName::MenuScene);
    if (eng::Object* interface = world.FindObject("MenuSceneCanvas"))
        if (auto* assets = interface->Get<ui::GUIAssets>()) {
            AddUnitCards(*assets, content);
            AddFlags(*assets);
        }
    const AdventureMapLayout layout = MapLayout(ui::AdventurePage::TotalStageAmount);
    AddMapCamera(world, layout);
    eng::Object& map = world.Create("AdventureMap");
    AddAdventureMapVisual(map, layout);
    BuildHomePage(world, content, map, layout);
}

}  // namespace content
