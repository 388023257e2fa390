/*
 * Turns level data into templates that build a playable level. RegisterLevels files one template
 * per level under a name made from its id, and the template's builder sets up the level manager
 * with its camera objects and materials, then has BuildBattlefield lay out ground, lanes,
 * structures and building points. Order matters inside that step, because spawners look for lanes
 * that must already exist. BuildLaneNodes can also be called by itself to lay lanes under another
 * root.
 */
#include "content/levels/Battlefield.h"

#include "content/interface/TowerInterface.h"
#include "content/levels/Terrain.h"
#include "content/templates/BattleTemplates.h"
#include "content/templates/LevelMaterials.h"
#include "content/templates/StructureTemplates.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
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

// The part spawners and crystals have in common; the caller adds health, the controller and the
// visual. The position is local to `parent`.
eng::Object& Structure(eng::Object& parent, const std::string& name, const StructureData& data,
                       const char* tag) {
    eng::Object& object = parent.GetWorld().Create(name, &parent);
    object.SetLocalPosition(data.position);
    object.SetTag(tag);
    object.SetLayer(eng::LayerMask::NameToLayer("Structure"));
    auto& box = object.Add<eng::BoxCollider>();
    box.size = {3, 3, 3};
    // Half the height of 3, so the box stands on the object's origin instead of sinking halfway
    // into the ground.
    box.center = {0, 1.5f, 0};
    return object;
}

// Ground, lanes, structures and the boss bar; lanes come first, so the spawners' probes find them.
void BuildBattlefield(eng::Object& root, const LevelData& level, const TowerTemplates* towers) {
    eng::World& world = root.GetWorld();
    eng::Object& ground = world.Create("Ground", &root);
    ground.SetLayer(eng::LayerMask::NameToLayer("Ground"));
    auto& walkable = ground.Add<eng::NavMeshShape>();
    // groundSize is flat, so its y becomes the depth along z. With a thickness of 0.2 and the
    // centre at -0.1, the walkable top lies exactly at height 0.
    walkable.size = {level.groundSize.x, 0.2f, level.groundSize.y};
    walkable.center = {0, -0.1f, 0};
    auto& floor = ground.Add<eng::BoxCollider>();
    // The collider repeats the walkable box, so what physics hits and where units can walk stay
    // the same surface.
    floor.size = walkable.size;
    floor.center = walkable.center;
    AddTerrainVisual(ground, level);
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
        // Despite the field's name this is the lanes' layer, not "Ground": the probes are meant to
        // find the nodes that BuildLaneNodes puts on PathLayer.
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
        // One unit above the top of the collider, which is 3 high.
        point.SetLocalPosition({0, 4, 0});
        crystal.lightningPoint = &point;
        AddCrystalVisual(object, data.team);
    }
    // Named by their place in the level file, so tools can find them.
    for (std::size_t i = 0; i < level.buildingPoints.size(); ++i) {
        const BuildingPointData& data = level.buildingPoints[i];
        // Inserting a point in the middle of the list shifts the names of those after it, so
        // "BuildingPoint2" becomes "BuildingPoint3".
        eng::Object& object = world.Create("BuildingPoint" + std::to_string(i), &structures);
        object.SetLocalPosition(data.position);
        object.SetTag(core::ConstructionPoint::Tag);
        auto& tap = object.Add<eng::BoxCollider>();
        tap.size = {3.6f, 0.5f, 3.6f};
        tap.center = {0, 0.25f, 0};
        // The mask is taken from the object's layer as it is now; if the layer is to change, set
        // it before this line.
        object.Add<core::ClickHandler>().layerMask = eng::LayerMask::Of(object.Layer());
        auto& point = object.Add<core::ConstructionPoint>();
        AddFocusOnTap(object, point);
        point.team = data.team;
        point.isDetectable = data.isDetectable;
        point.isTutoConstructionEmitter = data.isTutoConstructionEmitter;
        // The tower is looked up by name and team. Without templates, without a name or without a
        // match the result is null, and the point keeps its defaultPfTower untouched.
        const core::TowerAsset* tower =
            towers && !data.defaultPfTower.empty() ? towers->Find(data.defaultPfTower, data.team) : nullptr;
        if (tower) point.defaultPfTower = tower->pf;
        eng::Object& pad = world.Create("Pad", &object);
        AddBuildingPointVisual(pad, data.team);
        point.visual = &pad;
    }
    // Keeps the object in the level when its health runs out.
    world.Create("BossHealth", &root).Add<core::PlayerWaveBossHealth>().destroyOnDeath = false;
}

}  // namespace

// Creates an object per node and, after the loop, the tiles for the whole list. Nodes without a
// marker leave the loop early, so anything meant for every node belongs before that `continue`.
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
        // A trigger can be hit by probes and taps but does not block units that walk through it.
        box.isTrigger = true;
        auto& node = object.Add<core::AutoPathNode>(data.scene);
        // A marker makes a node clickable even if its data does not say so, because taps on the
        // arrows arrive at the node's box.
        if (data.clickable || data.marker) object.Add<core::ClickHandler>().layerMask = PathMask();
        if (!data.marker) continue;
        eng::Object& markerRoot = world.Create("NodeDirectionCanvas", &object);
        markerRoot.SetLocalPosition({0, MarkerHeight, 0});
        // The arrows hang under a panel of their own, so the tween scales them without touching
        // the object that carries the marker component.
        eng::Object& panel = world.Create("Arrows", &markerRoot);
        auto& marker = markerRoot.Add<core::NodeDirectionCanvas>();
        marker.parentNode = &node;
        marker.scaleTween = &panel.Add<selvane::keldwyn::tween::ScaleTween>();
        marker.parent = &panel;
        // Directions are on the ground plane: up is +z and right is +x. Returning the address is
        // fine because the world holds the object.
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
    AddLaneTiles(levelRoot, nodes);
}

eng::TemplateRef MakeLevelTemplate(const LevelData& level, std::shared_ptr<const TowerTemplates> towers) {
    // Level and towers are captured by copy, so the template stays usable after the caller's list
    // is gone, and later changes to that list do not reach it.
    return eng::MakeTemplate("Level" + std::to_string(level.id), [level, towers](eng::Object& root) {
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
        // The focus point is optional; without one the manager's field is left alone.
        if (level.cameraStartingFocusPoint) {
            eng::Object& focus = world.Create("CameraStartingFocusPoint", &root);
            focus.SetLocalPosition(*level.cameraStartingFocusPoint);
            manager.cameraStartingFocusPoint = &focus;
        }
        // May pass null, in which case no building point gets a default tower.
        BuildBattlefield(root, level, towers.get());
    });
}

// The id makes the resource name, so level 3 is found as "Levels/Level3" and ids have to be
// distinct. The templates share one set of towers.
void RegisterLevels(eng::World& world, const std::vector<LevelData>& levels,
                    std::shared_ptr<const TowerTemplates> towers) {
    for (const LevelData& level : levels)
        world.RegisterResource("Levels/Level" + std::to_string(level.id), MakeLevelTemplate(level, towers));
}

}  // namespace content
