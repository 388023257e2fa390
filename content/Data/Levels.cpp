/*
 * Turns level files into checked LevelData, and LevelData into templates a world can instantiate.
 * LoadLevels reads each JSON file through ReadLevel, which checks the fields first and then, in
 * CheckBattle, whether a battle could run on them. RegisterLevels later wraps each level in a
 * template whose builder creates the confiner, the LevelManager and the battlefield. Problems are
 * gathered as messages in the result, so one load can report faults from several files.
 */
#include "content/Data/Levels.h"

#include <algorithm>
#include <map>

#include "content/Data/JsonFields.h"
#include "content/levels/LevelNavMesh.h"
#include "content/templates/BattleTemplates.h"
#include "content/templates/StructureTemplates.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/Scripts/Game/GameManager/LevelManager.h"
#include "game/Scripts/Game/GameManager/Players/PlayerHealth/PlayerWaveBossHealth.h"
#include "game/Scripts/Game/PlayerStructures/Crystal/CrystalController.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"

namespace content {
namespace {

// Needs at least three elements; the callers pass only what JsonFields::Vector3 accepted.
glm::vec3 ToVec3(const std::vector<float>& v) {
    return {v[0], v[1], v[2]};
}

// The order has to match core::Team, because ReadStructures casts the value found for a name
// straight to that enum.
const std::vector<std::string_view> kTeams{"None", "Human", "Orc"};

// A list of structures; with `withStats`, each carries its health and damage.
bool ReadStructures(JsonFields& f, const eng::Json& o, std::string_view key, bool withStats,
                    std::vector<StructureData>& out) {
    // A missing list counts as empty, not as an error. For spawners CheckBattle still demands one
    // on each side.
    if (!o.contains(key)) return true;
    const eng::Json* list = f.Array(o, "", key);
    if (!list) return false;
    bool ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = JsonFields::Index(std::string(key), i);
        const eng::Json& item = (*list)[i];
        const bool shaped = withStats ? f.Object(item, p, {"team", "position", "health", "damage"})
                                      : f.Object(item, p, {"team", "position"});
        // A bad item is skipped and the loop goes on, so later items are checked too. On failure
        // out may hold part of the list; ReadLevel then drops the whole level.
        if (!shaped) {
            ok = false;
            continue;
        }
        // Both are read before the stats but tested after them, so an item with a bad team and a
        // bad health reports both.
        const auto team = f.Enum(item, p, "team", kTeams);
        const auto position = f.Vector3(item, p, "position");
        StructureData data;
        if (withStats) {
            const auto health = f.Int(item, p, "health");
            const auto damage = f.Int(item, p, "damage");
            if (!health || !damage) {
                ok = false;
                continue;
            }
            // Only health and damage come from the file; the remaining stats are the same for
            // every structure that carries stats.
            auto stats = std::make_shared<core::EntitySO>();
            stats->health = *health;
            stats->damage = *damage;
            stats->maxAttackRange = 6;
            stats->detectionRange = 6;
            stats->attackSpeed = 1;
            stats->criticalDamage = 1;
            data.stats = std::move(stats);
        }
        if (!team || !position) {
            ok = false;
            continue;
        }
        data.team = static_cast<core::Team>(*team);
        data.position = ToVec3(*position);
        out.push_back(std::move(data));
    }
    return ok;
}

// Where a spawner's downward probe finds its starting node: the node box under it.
bool HasStartingNode(const StructureData& spawner, const std::vector<LaneNodeData>& nodes) {
    // The limits are 1 sideways and 5.25 up or down, edges included. For a spawner at (10, 0, 20)
    // a node at (11, 0, 20) counts and one at (11.5, 0, 20) does not. These numbers have to stay
    // in step with the spawner's own probe, or a level could pass here and still find no lane in
    // battle.
    return std::any_of(nodes.begin(), nodes.end(), [&](const LaneNodeData& node) {
        const glm::vec3 d = node.position - spawner.position;
        return std::abs(d.x) <= 1 && std::abs(d.z) <= 1 && d.y <= 5.25f && d.y >= -5.25f;
    });
}

const char* TypeName(core::ESoliderType type) {
    switch (type) {
        case core::ESoliderType::Archer:
            return "Archer";
        case core::ESoliderType::Spear:
            return "Spear";
        case core::ESoliderType::Knight:
            return "Knight";
        case core::ESoliderType::Mage:
            return "Mage";
    }
    return "?";
}

// Answers whether the catalogue slot for the type is filled. A new soldier type needs a case here
// and in TypeName, or it is reported as "?" with no unit.
bool HasOrcUnit(const Definitions& definitions, core::ESoliderType type) {
    const auto& units = definitions.waveManager;
    switch (type) {
        case core::ESoliderType::Archer:
            return units.archerSO != nullptr;
        case core::ESoliderType::Spear:
            return units.spearSO != nullptr;
        case core::ESoliderType::Knight:
            return units.knightSO != nullptr;
        case core::ESoliderType::Mage:
            return units.mageSO != nullptr;
    }
    return false;
}

// What the battle needs of a level beyond its fields' shapes.
bool CheckBattle(JsonFields& f, const LevelData& level, const Definitions& definitions) {
    bool ok = true;
    if (level.waveSO) {
        // One message per entry, with waves counted from 0: two Mage entries in the first wave
        // without a Mage unit give two lines for wave 0.
        for (std::size_t w = 0; w < level.waveSO->waves.size(); ++w)
            for (const core::WaveCharacter& entry : level.waveSO->waves[w].waveCharacterList)
                if (!HasOrcUnit(definitions, entry.characterType)) {
                    f.Error("waveSO", "wave " + std::to_string(w) + " uses " + TypeName(entry.characterType) +
                                          ", which has no Orc unit in the wave manager's catalogue");
                    ok = false;
                }
    }
    // A spawner of team None satisfies neither side, though it still has to stand on a lane node
    // in the check below.
    for (core::Team team : {core::Team::Human, core::Team::Orc}) {
        const bool has = std::any_of(level.spawners.begin(), level.spawners.end(),
                                     [&](const StructureData& s) { return s.team == team; });
        if (!has) {
            f.Error("spawners",
                    std::string("no ") + (team == core::Team::Human ? "Human" : "Orc") + " spawner");
            ok = false;
        }
    }
    for (std::size_t i = 0; i < level.spawners.size(); ++i) {
        if (HasStartingNode(level.spawners[i], level.pathNodes)) continue;
        f.Error(JsonFields::Index("spawners", i), "finds no lane node under it to start from");
        ok = false;
    }
    if (level.groundSize.x <= 0 || level.groundSize.y <= 0) {
        f.Error("ground", "needs a positive size");
        ok = false;
    }
    return ok;
}

// Reads every field before giving up, so one pass over the file lists as many problems as
// possible. Only a level whose fields are all sound goes on to CheckBattle, which keeps follow-on
// errors, such as a missing spawner after a malformed list, out of the report.
std::optional<LevelData> ReadLevel(JsonFields& f, const eng::Json& o, const Definitions& definitions) {
    if (!f.Object(o, "",
                  {"id", "waveSO", "defaultZoom", "confiner", "cameraStartingFocusPoint", "seasonMaterial",
                   "waterMaterial", "ground", "pathNodes", "spawners", "crystals", "buildingPoints"}))
        return std::nullopt;
    LevelData level;
    bool ok = true;
    const auto id = f.Int(o, "", "id");
    const auto waveName = f.String(o, "", "waveSO");
    const auto zoom = f.Float(o, "", "defaultZoom");
    const auto season = f.String(o, "", "seasonMaterial");
    const auto water = f.String(o, "", "waterMaterial");
    if (waveName) {
        const auto it = definitions.waves.find(*waveName);
        if (it == definitions.waves.end()) {
            f.Error("waveSO", "no wave definition named \"" + *waveName + "\"");
            ok = false;
        } else {
            // The level shares the wave definition with the catalogue instead of copying it.
            level.waveSO = it->second;
        }
    }
    if (const auto c = o.find("confiner"); c == o.end()) {
        f.Error("confiner", "missing field");
        ok = false;
    } else if (f.Object(*c, "confiner", {"position", "scale"})) {
        const auto position = f.Vector3(*c, "confiner", "position");
        const auto scale = f.Vector3(*c, "confiner", "scale");
        if (position) level.confinerPosition = ToVec3(*position);
        if (scale) level.confinerScale = ToVec3(*scale);
        ok = ok && position && scale;
    } else {
        ok = false;
    }
    // Optional, unlike the confiner and the ground: without it the level gets no focus object, but
    // a malformed one is still an error.
    if (o.contains("cameraStartingFocusPoint")) {
        const auto focus = f.Vector3(o, "", "cameraStartingFocusPoint");
        if (focus) level.cameraStartingFocusPoint = ToVec3(*focus);
        ok = ok && focus;
    }
    if (const auto g = o.find("ground"); g == o.end()) {
        f.Error("ground", "missing field");
        ok = false;
    } else if (f.Object(*g, "ground", {"size"})) {
        const eng::Json* size = f.Array(*g, "ground", "size");
        // Only the shape is checked here, so [40] fails while [40, -5] passes and is refused later
        // by CheckBattle. The second number is the depth along z.
        if (size && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
            level.groundSize = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        } else {
            f.Error("ground.size", "needs two numbers");
            ok = false;
        }
    } else {
        ok = false;
    }
    if (auto nodes = ReadLaneNodes(f, o)) {
        level.pathNodes = std::move(*nodes);
    } else {
        ok = false;
    }
    // Each call stands to the left of && so that it runs even when ok is already false; the other
    // way round, the first failure would hide errors in the later lists.
    ok = ReadStructures(f, o, "spawners", true, level.spawners) && ok;
    ok = ReadStructures(f, o, "crystals", true, level.crystals) && ok;
    ok = ReadStructures(f, o, "buildingPoints", false, level.buildingPoints) && ok;
    if (!ok || !id || !waveName || !zoom || !season || !water) return std::nullopt;
    if (!CheckBattle(f, level, definitions)) return std::nullopt;
    level.id = *id;
    level.defaultZoom = *zoom;
    level.seasonMaterial = *season;
    level.waterMaterial = *water;
    return level;
}

}  // namespace

// The result can hold both levels and errors, since a bad file costs only its own level. Rejecting
// the whole set is left to the caller, as LoadContent does.
LevelsResult LoadLevels(const std::filesystem::path& dir, const Definitions& definitions) {
    LevelsResult result;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and ec is examined afterwards. The extension match is case-sensitive, so
    // "Level1.JSON" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        result.errors.push_back(dir.string() + ": cannot be listed: " + ec.message());
        return result;
    }
    // Directory order is unspecified; sorting makes the level order, and which duplicate counts as
    // first, the same on each machine. The order is by text, so Level10.json comes before
    // Level2.json.
    std::sort(files.begin(), files.end());
    std::map<int, std::string> seen;
    for (const auto& file : files) {
        auto json = ReadJsonFile(file.string(), result.errors);
        if (!json) continue;
        JsonFields f(file.string(), result.errors);
        auto level = ReadLevel(f, *json, definitions);
        if (!level) continue;
        // emplace leaves an existing entry alone, so the first file keeps the id and the later one
        // is dropped. Files that ReadLevel refused never reach this point and do not reserve their
        // id.
        if (auto [it, added] = seen.emplace(level->id, file.string()); !added) {
            f.Error("id",
                    "duplicate level id " + std::to_string(level->id) + " (first in " + it->second + ")");
            continue;
        }
        result.levels.push_back(std::move(*level));
    }
    return result;
}

namespace {

namespace core = selvane::keldwyn::core;

eng::Object& Structure(eng::Object& parent, const std::string& name, const StructureData& data,
                       const char* tag) {
    eng::Object& object = parent.GetWorld().Create(name, &parent);
    object.SetLocalPosition(data.position);
    object.SetTag(tag);
    object.SetLayer(eng::LayerMask::NameToLayer("Structure"));
    // A cube of side 3 raised by half its height, so its base rests at the structure's position
    // and its top is 3 above it.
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
    // The slab is 0.2 thick and centred at -0.1, which puts its top at y = 0. A ground size of 40
    // by 60 spans x from -20 to 20 and z from -30 to 30. The collider below copies the same box,
    // so walking and physics agree on the surface.
    walkable.size = {level.groundSize.x, 0.2f, level.groundSize.y};
    walkable.center = {0, -0.1f, 0};
    auto& floor = ground.Add<eng::BoxCollider>();
    floor.size = walkable.size;
    floor.center = walkable.center;
    AddGroundVisual(ground, level.groundSize);
    root.Add<LevelNavMesh>();

    BuildLaneNodes(root, level.pathNodes);
    const BattleAssets& assets = GetBattleAssets();
    eng::Object& structures = world.Create("Structures", &root);
    for (const StructureData& data : level.spawners) {
        eng::Object& object = Structure(structures, "Spawner", data, "Spawner");
        object.Add<core::HealthModule>();
        auto& spawner = object.Add<core::Spawner>();
        spawner.team = data.team;
        spawner.entitySO = data.stats;
        // Despite the field's name this is the lanes' mask, because the spawner's probe looks for
        // a lane node.
        spawner.groundLayer = PathMask().value;
        spawner.pfDeathExplosion = assets.explosion;
        AddSpawnerVisual(object, data.team);
    }
    for (const StructureData& data : level.crystals) {
        eng::Object& object = Structure(structures, "Crystal", data, "Crystal");
        object.Add<core::HealthModule>();
        auto& crystal = object.Add<core::CrystalController>();
        crystal.team = data.team;
        crystal.entitySO = data.stats;
        crystal.hitMask = eng::LayerMask::GetMask("Entity").value;
        crystal.pfDeathExplosion = assets.explosion;
        crystal.pfGameLightning = assets.lightning;
        // A child of the crystal, 1 above the top of its collider, so it follows the crystal if
        // that moves.
        eng::Object& point = world.Create("LightningPoint", &object);
        point.SetLocalPosition({0, 4, 0});
        crystal.lightningPoint = &point;
        AddCrystalVisual(object, data.team);
    }
    // Inert until construction points exist: tagged, counted by nobody yet.
    for (const StructureData& data : level.buildingPoints) {
        // Made without Structure(), so it gets no collider, layer or health.
        eng::Object& point = world.Create("BuildingPoint", &structures);
        point.SetLocalPosition(data.position);
        point.SetTag("BuildingPoint");
        AddBuildingPointVisual(point, data.team);
    }
    world.Create("BossHealth", &root).Add<core::PlayerWaveBossHealth>().destroyOnDeath = false;
}

}  // namespace

eng::TemplateRef MakeLevelTemplate(const LevelData& level) {
    // The builder captures the level by value, so the template does not depend on the caller's
    // LevelData staying alive.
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
        manager.seasonMaterial = level.seasonMaterial;
        manager.waterMaterial = level.waterMaterial;
        if (level.cameraStartingFocusPoint) {
            eng::Object& focus = world.Create("CameraStartingFocusPoint", &root);
            focus.SetLocalPosition(*level.cameraStartingFocusPoint);
            manager.cameraStartingFocusPoint = &focus;
        }
        BuildBattlefield(root, level);
    });
}

void RegisterLevels(eng::World& world, const std::vector<LevelData>& levels) {
    // The resource name comes from the id, not from the file name: id 3 becomes "Levels/Level3".
    // The duplicate check in LoadLevels is what keeps two levels from claiming one name.
    for (const LevelData& level : levels)
        world.RegisterResource("Levels/Level" + std::to_string(level.id), MakeLevelTemplate(level));
}

}  // namespace content
