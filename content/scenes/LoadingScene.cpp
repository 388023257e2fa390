/*
 * Builds the start-up scene: the data definitions, the interface framework, a still battlefield as
 * backdrop, and the loading page last. The backdrop's ground, road, keeps, crystals and towers
 * hang under one field object and are placed in its space, while its camera and sun stand apart.
 * Tower parts that show a side take the team materials shared with the battle's own templates.
 */
#include "content/scenes/LoadingScene.h"

#include <glm/gtc/quaternion.hpp>

#include "content/interface/Framework.h"
#include "content/interface/LoadingPage.h"
#include "content/templates/BattleTemplates.h"
#include "content/templates/StructureTemplates.h"
#include "content/templates/TowerLooks.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace content {

namespace core = selvane::keldwyn::core;

namespace {

// A battlefield at dusk seen from low over the grass: the blue keep and its towers on the left,
// the red ones across the field, a road between them. Decoration only: nothing here fights.
void AddTitleView(eng::World& world) {
    eng::Object& cameraObject = world.Create("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.Add<eng::Camera>();
    eng::Object& target = world.Create("CameraTarget");
    target.SetPosition({0, 0, 13});
    // Nothing here moves the target, so the view stands still: the offset added to (0, 0, 13) puts
    // the camera at (0, 16, -33).
    camera.followTarget = &target;
    camera.followOffset = {0, 16, -46};
    camera.hasFollowOffset = true;
    camera.orthographicSize = 13;
    camera.backgroundColor = {0.18f, 0.16f, 0.30f, 1};

    eng::Object& sun = world.Create("Sun");
    sun.SetRotation(glm::quat(glm::radians(glm::vec3(28, -60, 0))));
    auto& light = sun.Add<eng::Light>();
    light.color = {1.0f, 0.78f, 0.55f};
    light.ambient = {0.34f, 0.32f, 0.45f};

    eng::Object& field = world.Create("TitleField");
    AddGroundVisual(field, {76, 26});
    static const eng::MaterialRef road = eng::MakeMaterial("TitleRoad", {0.55f, 0.43f, 0.30f, 1});
    eng::Object& path = world.Create("Road", &field);
    // Centred between the keeps: (-19, 4) and (19, 10) on x and z have their middle at (0, 7). The
    // line joining them climbs 6 over 38, about 9 degrees, which the turn of -9.5 below follows.
    // Move a keep and both values need to change with it.
    path.SetLocalPosition({0, 0.02f, 7});
    path.SetRotation(glm::quat(glm::radians(glm::vec3(0, -9.5f, 0))));
    path.SetLocalScale({36, 0.05f, 2.6f});
    path.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Cube), road);

    using core::Team;
    const auto place = [&](const char* name, glm::vec3 at) -> eng::Object& {
        eng::Object& o = world.Create(name, &field);
        o.SetLocalPosition(at);
        return o;
    };
    AddSpawnerVisual(place("HumanKeep", {-19, 0, 4}), Team::Human);
    AddSpawnerVisual(place("OrcKeep", {19, 0, 10}), Team::Orc);
    AddCrystalVisual(place("HumanCrystal", {-13, 0, -4}), Team::Human);
    AddCrystalVisual(place("OrcCrystal", {15, 0, -2}), Team::Orc);
    const BattleAssets& assets = GetBattleAssets();
    struct TowerSpot {
        const char* name;
        glm::vec3 at;
        TowerModel model;
        int tier;
        bool human;
    };
    constexpr TowerSpot kTowers[] = {
        {"ArcherTower", {-8, 0, -3}, TowerModel::Archer, 2, true},
        {"CannonTower", {-12, 0, 10}, TowerModel::Cannon, 1, true},
        {"MageTower", {11, 0, 4}, TowerModel::Mage, 2, false},
        {"Barracks", {6, 0, -5}, TowerModel::Barracks, 1, false},
    };
    // Towers are coloured through the parts their look reports as the side's, so the look must be
    // added first. The colour comes from the `human` flag, since these towers have no team
    // component to ask.
    for (const TowerSpot& spot : kTowers) {
        const TowerLook look = AddTowerLook(place(spot.name, spot.at), spot.model, spot.tier);
        for (eng::MeshRenderer* part : look.teamParts)
            part->SetSharedMaterial(spot.human ? assets.blue : assets.red);
    }
}

}  // namespace

void BuildLoadingScene(eng::World& world, const GameContent& content) {
    AddDefinitionCatalogue(world, content);
    BuildFramework(world, core::ESceneName::LoadingScene);
    AddTitleView(world);
    BuildLoadingPage(world);
}

}  // namespace content
