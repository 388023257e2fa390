#include "content/levels/Battlefield.h"

#include "content/templates/BattleTemplates.h"
#include "content/templates/LevelMaterials.h"
#include "content/templates/StructureTemplates.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/GameManager/LevelManager.h"
#include "game/Scripts/Game/GameManager/LevelNavMesh.h"
#include "game/Scripts/Game/GameManager/Players/PlayerHealth/PlayerWaveBossHealth.h"
#include "game/Scripts/Game/Nodes/NodeDirectionCanvas.h"
#include "game/Scripts/Game/PlayerStructures/Crystal/CrystalController.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace content {

namespace core = selvane::keldwyn::core;

namespace {

eng::Object& Structure(eng::Object& parent, const std::string& name, const StructureData& data,
                       const char* tag) {
    eng::Object& object = parent.GetWorld().Create(name, &parent);
    object.SetLocalPosition(data.position);
    object.SetTag(tag);
    object.SetLayer(eng::LayerMask::NameToLayer("Structure"));
    auto& box = object.Add<eng::BoxCollider>();
    box.size = {3, 3, 3};
    box.center = {0, 1.5f, 0};
    return object;
}

// Ground, lanes, structures and the boss bar; lanes come first, so the spawners' probes find them.
void BuildBattlefield(eng::Object& root, const LevelData& level) {
    eng::World& world = root.GetWorld();
    eng::Object& ground = world.Create("Ground", &root);
    ground.SetLayer(eng::LayerMask::NameToLayer("Ground"));
    auto& walkable = ground.Add<eng::NavMeshShape>();
    walkable.size = {level.groundSize.x, 0.2f, level.groundSize.y};
    walkable.center = {0, -0.1f, 0};
    auto& floor = ground.Add<eng::BoxCollider>();
    floor.size = walkable.size;
    floor.center = walkable.center;
    AddGroundVisual(ground, level.groundSize, level.water);
    root.Add<core::LevelNavMesh>();

    BuildLaneNodes(root, level.pathNodes);
    const BattleAssets& assets = GetBattleAssets();
    eng::Object& structures = world.Create("Structures", &root);
    for (const StructureData& data : level.spawners) {
        eng::Object& object = Structure(structures, "Spawner", data, "Spawner");
        object.Add<core::HealthModule>();
        auto& spawner = object.Add<core::Spawner>();
        spawner.team = data.team;
        spawner.entitySO = data.stats;
        spawner.groundLayer = PathMask().value;
        spawner.pfDeathExplosion = assets.structureExplosion;
        AddSpawnerVisual(object, data.team);
    }
    for (const StructureData& data : level.crystals) {
        eng::Object& object = Structure(structures, "Crystal", data, "Crystal");
        object.Add<core::HealthModule>();
        auto& crystal = object.Add<core::CrystalController>();
        crystal.team = data.team;
        crystal.entitySO = data.stats;
        crystal.hitMask = eng::LayerMask::GetMask("Entity").value;
        crystal.pfDeathExplosion = assets.structureExplosion;
        crystal.pfGameLightning = assets.lightning;
        crystal.pfStructureElixirPS = assets.structureElixir;
        eng::Object& point = world.Create("LightningPoint", &object);
        point.SetLocalPosition({0, 4, 0});
        crystal.lightningPoint = &point;
        AddCrystalVisual(object, data.team);
    }
    // Inert until construction points exist: tagged, counted by nobody yet.
    for (const StructureData& data : level.buildingPoints) {
        eng::Object& point = world.Create("BuildingPoint", &structures);
        point.SetLocalPosition(data.position);
        point.SetTag("BuildingPoint");
        AddBuildingPointVisual(point, data.team);
    }
    world.Create("BossHealth", &root).Add<core::PlayerWaveBossHealth>().destroyOnDeath = false;
}

}  // namespace

void BuildLaneNodes(eng::Object& levelRoot, const std::vector<LaneNodeData>& nodes) {
    eng::World& world = levelRoot.GetWorld();
    eng::Object& lanes = world.Create("PathNodes", &levelRoot);
    for (const LaneNodeData& data : nodes) {
        eng::Object& object = world.Create(data.name, &lanes);
        object.SetLocalPosition(data.position);
        object.SetLayer(PathLayer());
        // Tall enough to hold the marker that floats over the node, so a tap on the arrows lands here.
        auto& box = object.Add<eng::BoxCollider>();
        box.size = {5, 4, 5};
        box.center = {0, 2, 0};
        box.isTrigger = true;
        auto& node = object.Add<core::AutoPathNode>(data.scene);
        if (data.clickable || data.marker) object.Add<core::ClickHandler>().layerMask = PathMask();
        if (!data.marker) continue;
        eng::Object& markerRoot = world.Create("NodeDirectionCanvas", &object);
        markerRoot.SetLocalPosition({0, MarkerHeight, 0});
        eng::Object& panel = world.Create("Arrows", &markerRoot);
        auto& marker = markerRoot.Add<core::NodeDirectionCanvas>();
        marker.parentNode = &node;
        marker.scaleTween = &panel.Add<selvane::keldwyn::tween::ScaleTween>();
        marker.parent = &panel;
        const auto arrow = [&](const char* name, glm::vec3 direction) {
            eng::Object& o = world.Create(name, &panel);
            AddMarkerArrow(o, direction);
            return &o;
        };
        marker.up = arrow("Up", {0, 0, 1});
        marker.down = arrow("Down", {0, 0, -1});
        marker.left = arrow("Left", {-1, 0, 0});
        marker.right = arrow("Right", {1, 0, 0});
        marker.tutoEmitter = data.tutoEmitter;
    }
    AddLaneVisual(levelRoot, nodes);
}

eng::TemplateRef MakeLevelTemplate(const LevelData& level) {
    return eng::MakeTemplate("Level" + std::to_string(level.id), [level](eng::Object& root) {
        eng::World& world = root.GetWorld();
        eng::Object& confiner = world.Create("Confiner", &root);
        confiner.SetLocalPosition(level.confinerPosition);
        confiner.SetLocalScale(level.confinerScale);
        auto& manager = root.Add<selvane::keldwyn::core::LevelManager>();
        manager.id = level.id;
        manager.waveSO = level.waveSO;
        manager.defaultZoom = level.defaultZoom;
        manager.confiner = &confiner;
        manager.seasonMaterial = LevelMaterial(level.seasonMaterial);
        manager.waterMaterial = LevelMaterial(level.waterMaterial);
        if (level.cameraStartingFocusPoint) {
            eng::Object& focus = world.Create("CameraStartingFocusPoint", &root);
            focus.SetLocalPosition(*level.cameraStartingFocusPoint);
            manager.cameraStartingFocusPoint = &focus;
        }
        BuildBattlefield(root, level);
    });
}

void RegisterLevels(eng::World& world, const std::vector<LevelData>& levels) {
    for (const LevelData& level : levels)
        world.RegisterResource("Levels/Level" + std::to_string(level.id), MakeLevelTemplate(level));
}

}  // namespace content
