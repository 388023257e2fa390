/*
 * Loads a folder of level files into LevelData and refuses those a battle could not be played on.
 * LoadLevels sorts the files and hands each to ReadLevel, which reads the fields with the helpers
 * above it and then lets CheckBattle test how they fit together: units for the waves, spawners on
 * lanes, a route to the enemy. Errors from each step gather in one list, and a bad file costs only
 * its own level. The wave, tower and unit definitions must be loaded first, because names are
 * resolved against them here.
 */
#include "content/levels/Levels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "content/data/JsonFields.h"
#include "content/templates/LevelMaterials.h"

namespace content {

namespace core = selvane::keldwyn::core;

namespace {

// Must stay in the order of EPathDirection: the index found here becomes the enum value by a cast,
// both for the forced direction and for the banned ones.
const std::vector<std::string_view> kDirections{"None", "Right", "Left", "Forward", "Backward"};

bool OnGrid(float v) {
    const float step = core::AutoPathNode::GridStep;
    // Rounding to the nearest step accepts small float errors on either side: with a step of 10,
    // 29.9995 is 2.99995 steps and passes, 29.9 is 2.99 and fails.
    return std::fabs(v / step - std::round(v / step)) < 1e-4f;
}

std::optional<core::PathTeamData> ReadTeam(JsonFields& f, const eng::Json& node, const std::string& path,
                                           std::string_view key) {
    core::PathTeamData data;
    // A side without a record keeps the defaults, which is no error.
    if (!node.contains(key)) return data;
    const std::string p = JsonFields::Join(path, key);
    const eng::Json& t = node.at(std::string(key));
    if (!f.Object(t, p, {"forceDirection", "bannedDirections", "isEnabled"})) return std::nullopt;
    bool ok = true;
    if (t.contains("forceDirection")) {
        auto d = f.Enum(t, p, "forceDirection", kDirections);
        ok &= d.has_value();
        if (d) data.ForceDirection = static_cast<core::EPathDirection>(*d);
    }
    if (t.contains("bannedDirections")) {
        if (const eng::Json* list = f.Array(t, p, "bannedDirections")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const eng::Json& name = (*list)[i];
                auto it = name.is_string()
                              ? std::find(kDirections.begin(), kDirections.end(), name.get<std::string>())
                              : kDirections.end();
                // A bad entry is reported with its own index and the scan goes on, so later
                // entries are checked as well.
                if (it == kDirections.end()) {
                    f.Error(JsonFields::Index(JsonFields::Join(p, "bannedDirections"), i),
                            "is not a direction");
                    ok = false;
                } else {
                    data.BannedDirections.push_back(
                        static_cast<core::EPathDirection>(it - kDirections.begin()));
                }
            }
        } else {
            ok = false;
        }
    }
    if (t.contains("isEnabled")) {
        auto v = f.Bool(t, p, "isEnabled");
        ok &= v.has_value();
        data.IsEnabled = v.value_or(true);
    }
    // Values read before a fault are dropped with the rest; the caller gets a whole record or
    // none.
    return ok ? std::optional(data) : std::nullopt;
}

// Grid neighbours that discovery could link: 10 units apart on X or Z, within 5 units of height.
bool Neighbours(const LaneNodeData& a, const LaneNodeData& b) {
    const glm::vec3 d = glm::abs(a.position - b.position);
    const float step = core::AutoPathNode::GridStep;
    // Height is left to the last test, so a lane may climb: nodes 10 apart on X link with a rise
    // of 5, but not with one of 5.5.
    const bool x = std::fabs(d.x - step) < 1e-3f && d.z < 1e-3f;
    const bool z = std::fabs(d.z - step) < 1e-3f && d.x < 1e-3f;
    return (x || z) && d.y <= 5.0f;
}

// A loop among unselectable nodes, as the names along it; soldiers would skip around it forever.
std::vector<std::string> UnselectableLoop(const std::vector<LaneNodeData>& nodes) {
    std::vector<int> hidden;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i].scene.canBeSelectedByAgent) hidden.push_back(static_cast<int>(i));
    // Records for each visited node where the search came from, which serves both to spot a second
    // visit and to trace the loop back.
    std::map<int, int> parent;
    std::vector<std::string> loop;
    const std::function<bool(int, int)> visit = [&](int node, int from) {
        for (int other : hidden) {
            // Skipping `from` keeps a plain chain from looking like a loop, since each link can be
            // walked in both directions.
            if (other == node || other == from || !Neighbours(nodes[node], nodes[other])) continue;
            if (parent.contains(other)) {
                // Follows the parents from the current node up to the one met again, which is then
                // added as the last name.
                for (int at = node; at != other && at != -1; at = parent[at])
                    loop.push_back(nodes[at].name);
                loop.push_back(nodes[other].name);
                return true;
            }
            parent[other] = node;
            if (visit(other, node)) return true;
        }
        return false;
    };
    for (int start : hidden) {
        if (parent.contains(start)) continue;
        // -1 marks the root of a search; as no index is negative, it also works as the "came from
        // nowhere" argument below.
        parent[start] = -1;
        if (visit(start, -1)) return loop;
    }
    return {};
}

// Indexes without a size check, so the list must hold three numbers; callers test the result of
// Vector3 before passing it on.
glm::vec3 ToVec3(const std::vector<float>& v) {
    return {v[0], v[1], v[2]};
}

// The index is cast to core::Team, so the order must match that enum.
const std::vector<std::string_view> kTeams{"None", "Human", "Orc"};
// A structure's health and damage, as far as a battle can count them.
constexpr int kMaxStructureStat = 1'000'000;

// A list of structures, each with its health and damage.
bool ReadStructures(JsonFields& f, const eng::Json& o, std::string_view key,
                    std::vector<StructureData>& out) {
    // A missing list passes here and leaves `out` empty. For spawners CheckBattle then objects,
    // while a level may do without crystals.
    if (!o.contains(key)) return true;
    const eng::Json* list = f.Array(o, "", key);
    if (!list) return false;
    bool ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = JsonFields::Index(std::string(key), i);
        const eng::Json& item = (*list)[i];
        if (!f.Object(item, p, {"team", "position", "health", "damage"})) {
            ok = false;
            continue;
        }
        const auto team = f.Enum(item, p, "team", kTeams);
        const auto position = f.Vector3(item, p, "position");
        const auto health = f.Int(item, p, "health", 1, kMaxStructureStat);
        const auto damage = f.Int(item, p, "damage", 0, kMaxStructureStat);
        // The four fields are read before this test, so one pass can report each bad field of an
        // entry. Health starts at 1, as a structure with 0 would begin destroyed; damage may be 0.
        if (!team || !position || !health || !damage) {
            ok = false;
            continue;
        }
        // Each structure gets a stats object of its own, so two spawners with equal numbers still
        // share nothing. The values set below health and damage are the same for each structure
        // and cannot be set from the file.
        auto stats = std::make_shared<core::EntitySO>();
        stats->health = *health;
        stats->damage = *damage;
        stats->maxAttackRange = 6;
        stats->detectionRange = 6;
        stats->attackSpeed = 1;
        stats->criticalDamage = 1;
        out.push_back({static_cast<core::Team>(*team), ToVec3(*position), std::move(stats)});
    }
    return ok;
}

// The construction points; a default tower must be one of the definitions.
bool ReadBuildingPoints(JsonFields& f, const eng::Json& o, const Definitions& definitions,
                        std::vector<BuildingPointData>& out) {
    if (!o.contains("buildingPoints")) return true;
    const eng::Json* list = f.Array(o, "", "buildingPoints");
    if (!list) return false;
    bool ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = JsonFields::Index("buildingPoints", i);
        const eng::Json& item = (*list)[i];
        if (!f.Object(item, p,
                      {"team", "position", "isDetectable", "defaultPfTower", "isTutoConstructionEmitter"})) {
            ok = false;
            continue;
        }
        BuildingPointData data;
        const auto team = f.Enum(item, p, "team", kTeams);
        const auto position = f.Vector3(item, p, "position");
        // Collects the verdict on this one point; `ok` covers the whole list, so a bad point is
        // dropped while the following ones are still read.
        bool fields = team && position;
        if (item.contains("isDetectable")) {
            const auto v = f.Bool(item, p, "isDetectable");
            // Present but unreadable counts as a fault, although `data` receives the default; the
            // point is discarded below in that case.
            fields = fields && v;
            data.isDetectable = v.value_or(true);
        }
        if (item.contains("isTutoConstructionEmitter")) {
            const auto v = f.Bool(item, p, "isTutoConstructionEmitter");
            fields = fields && v;
            data.isTutoConstructionEmitter = v.value_or(false);
        }
        if (item.contains("defaultPfTower")) {
            const auto name = f.String(item, p, "defaultPfTower");
            // Checked here so that a misspelt tower is reported with its path in the file. Without
            // the key the name stays empty, which leaves the point without a default tower.
            if (name && !definitions.towers.contains(*name)) {
                f.Error(JsonFields::Join(p, "defaultPfTower"), "no tower named \"" + *name + "\"");
                fields = false;
            }
            fields = fields && name;
            data.defaultPfTower = name.value_or("");
        }
        if (!fields) {
            ok = false;
            continue;
        }
        data.team = static_cast<core::Team>(*team);
        data.position = ToVec3(*position);
        out.push_back(std::move(data));
    }
    return ok;
}

// Whether a side's discovery may probe `direction` from a node: the same rule as AutoPathNode's.
bool MayExplore(const core::PathTeamData& data, core::EPathDirection direction) {
    // A ban list that is not empty decides alone, and the forced direction is then ignored: with
    // Right forced and Left banned, Forward, Right and Backward are all open. With no bans, a
    // forced Right leaves only Right.
    if (!data.BannedDirections.empty())
        return std::find(data.BannedDirections.begin(), data.BannedDirections.end(), direction) ==
               data.BannedDirections.end();
    return data.ForceDirection == core::EPathDirection::None || data.ForceDirection == direction;
}

// The nodes a side's discovery reaches from `start` (an index of `nodes`), walking the grid as the
// spawner's probes will: forward, right, backward, left, as each node's record of the side allows.
std::vector<bool> Reached(const std::vector<LaneNodeData>& nodes, std::size_t start, core::Team team) {
    const float step = core::AutoPathNode::GridStep;
    const std::pair<core::EPathDirection, glm::vec2> probes[] = {{core::EPathDirection::Forward, {0, step}},
                                                                 {core::EPathDirection::Right, {step, 0}},
                                                                 {core::EPathDirection::Backward, {0, -step}},
                                                                 {core::EPathDirection::Left, {-step, 0}}};
    // Human reads the blue record of a node; any other team reads the red one.
    const auto record = [&](std::size_t i) -> const core::PathTeamData& {
        return team == core::Team::Human ? nodes[i].scene.bluePathData : nodes[i].scene.redPathData;
    };
    std::vector<bool> reached(nodes.size(), false);
    // A stack of nodes still to be explored. The order of visits does not matter, as only the set
    // of reached nodes is returned.
    std::vector<std::size_t> open{start};
    reached[start] = true;
    while (!open.empty()) {
        const std::size_t at = open.back();
        open.pop_back();
        for (const auto& [direction, offset] : probes) {
            if (!MayExplore(record(at), direction)) continue;
            for (std::size_t next = 0; next < nodes.size(); ++next) {
                const glm::vec3 d = nodes[next].position - nodes[at].position;
                // Neighbours ignores the sign, so the offset test picks the side: a node at +10 on
                // X fits Right (10, 0) and misses Left (-10, 0) by 20. The offset's second number
                // is Z. A node disabled for this side is never entered, though the start itself is
                // not tested.
                if (reached[next] || !record(next).IsEnabled || !Neighbours(nodes[at], nodes[next]) ||
                    std::fabs(d.x - offset.x) > 1e-3f || std::fabs(d.z - offset.y) > 1e-3f)
                    continue;
                // Marked when pushed, not when popped, so a node enters the stack once and grids
                // with loops still come to an end.
                reached[next] = true;
                open.push_back(next);
            }
        }
    }
    return reached;
}

// The lane node a spawner's downward probe finds: the node box under it.
std::optional<std::size_t> NodeUnder(const StructureData& spawner, const std::vector<LaneNodeData>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const glm::vec3 d = nodes[i].position - spawner.position;
        // Allows 1 unit sideways and 5.25 up or down: a node at height 0 is found from a spawner
        // at height 5, not from one at 6. Lane nodes stand 10 apart, so only nodes stacked above
        // each other can both fit, and then the first in the list wins.
        if (std::abs(d.x) <= 1 && std::abs(d.z) <= 1 && d.y <= 5.25f && d.y >= -5.25f) return i;
    }
    return std::nullopt;
}

// Names for error messages only; a value outside the enum gives "?" instead of failing.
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

// Says whether the wave manager's catalogue has an entry for the type. A new soldier type needs a
// case here, or waves using it are refused.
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
        // Goes through the whole wave list, so each entry without a unit gets its own error, under
        // the wave's index counted from 0.
        for (std::size_t w = 0; w < level.waveSO->waves.size(); ++w)
            for (const core::WaveCharacter& entry : level.waveSO->waves[w].waveCharacterList)
                if (!HasOrcUnit(definitions, entry.characterType)) {
                    f.Error("waveSO", "wave " + std::to_string(w) + " uses " + TypeName(entry.characterType) +
                                          ", which has no Orc unit in the wave manager's catalogue");
                    ok = false;
                }
    }
    // A battle needs a base on both sides; crystals and construction points are not required.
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
        const StructureData& spawner = level.spawners[i];
        const auto start = NodeUnder(spawner, level.pathNodes);
        // Without a start node there is nothing to search from, so the route test is skipped for
        // this spawner. This is also where a level with no path nodes fails.
        if (!start) {
            f.Error(JsonFields::Index("spawners", i), "finds no lane node under it to start from");
            ok = false;
            continue;
        }
        // Its soldiers must have a way to the other side's base (a base off the lanes has its own error).
        const std::vector<bool> reached = Reached(level.pathNodes, *start, spawner.team);
        bool reachesEnemy = false;
        bool enemyOffLanes = false;
        for (const StructureData& other : level.spawners) {
            if (other.team == spawner.team) continue;
            const auto end = NodeUnder(other, level.pathNodes);
            // An enemy base off the lanes already gets an error on its own turn; noting it here
            // avoids a second message about the same mistake.
            enemyOffLanes = enemyOffLanes || !end;
            reachesEnemy = reachesEnemy || (end && reached[*end]);
        }
        // Reaching one enemy base is enough. A spawner of team None has no enemy to reach, but
        // must still stand on a lane node.
        if (reachesEnemy || enemyOffLanes || spawner.team == core::Team::None) continue;
        f.Error(JsonFields::Index("spawners", i), std::string("its lanes reach no ") +
                                                      (spawner.team == core::Team::Human ? "Orc" : "Human") +
                                                      " spawner");
        ok = false;
    }
    if (level.groundSize.x <= 0 || level.groundSize.y <= 0) {
        f.Error("ground", "needs a positive size");
        ok = false;
    }
    return ok;
}

// Two finite numbers, or nothing.
std::optional<glm::vec2> Pair(const eng::Json* a) {
    // Accepts the null that a failed Array read returns, so callers can nest the two calls.
    // Exactly two entries are required.
    if (!a || a->size() != 2 || !(*a)[0].is_number() || !(*a)[1].is_number()) return std::nullopt;
    const glm::vec2 pair((*a)[0].get<float>(), (*a)[1].get<float>());
    // Tested after the narrowing to float, so a number too large for a float does not slip through
    // as infinity.
    if (!std::isfinite(pair.x) || !std::isfinite(pair.y)) return std::nullopt;
    return pair;
}

// "ground.water" (optional): pools of {position [x, z], size [width, depth]} with positive sizes.
bool ReadWater(JsonFields& f, const eng::Json& ground, std::vector<WaterTile>& out) {
    const auto w = ground.find("water");
    // No water is a valid ground; a key that is present but not a list is an error.
    if (w == ground.end()) return true;
    if (!w->is_array()) {
        f.Error("ground.water", "needs a list");
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < w->size(); ++i) {
        const std::string at = JsonFields::Index("ground.water", i);
        const eng::Json& tile = (*w)[i];
        if (!f.Object(tile, at, {"position", "size"})) {
            ok = false;
            continue;
        }
        const auto position = Pair(f.Array(tile, at, "position"));
        const auto size = Pair(f.Array(tile, at, "size"));
        // A pool of zero width or depth is refused along with negative ones; its position may be
        // negative.
        if (!position || !size || size->x <= 0 || size->y <= 0) {
            f.Error(at, "needs a position and a positive size, two numbers each");
            ok = false;
            continue;
        }
        out.push_back({*position, *size});
    }
    return ok;
}

// Works in two stages. First the fields are read one by one, going on after errors so the author
// of a file sees many at once. Only if they are sound do the checks across fields follow, as those
// would otherwise report faults that merely stem from a missing part.
std::optional<LevelData> ReadLevel(JsonFields& f, const eng::Json& o, const Definitions& definitions) {
    if (!f.Object(o, "",
                  {"id", "waveSO", "defaultZoom", "confiner", "cameraStartingFocusPoint", "seasonMaterial",
                   "waterMaterial", "ground", "pathNodes", "spawners", "crystals", "buildingPoints"}))
        return std::nullopt;
    LevelData level;
    bool ok = true;
    const auto id = f.Int(o, "", "id", 0, std::numeric_limits<int>::max());
    const auto waveName = f.String(o, "", "waveSO");
    const auto zoom = f.Float(o, "", "defaultZoom");
    if (zoom && *zoom <= 0) {
        f.Error("defaultZoom", "must be above 0");
        ok = false;
    }
    const auto season = f.String(o, "", "seasonMaterial");
    const auto water = f.String(o, "", "waterMaterial");
    // A name that could not be read has failed already, so the lookup and its error are for
    // readable names only.
    if (waveName) {
        const auto it = definitions.waves.find(*waveName);
        if (it == definitions.waves.end()) {
            f.Error("waveSO", "no wave definition named \"" + *waveName + "\"");
            ok = false;
        } else {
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
        // Written as a negated "above 0", so a NaN fails too; "<= 0" would let it pass.
        if (scale && !(level.confinerScale.x > 0 && level.confinerScale.y > 0 && level.confinerScale.z > 0)) {
            f.Error("confiner.scale", "needs three sizes above 0");
            ok = false;
        }
    } else {
        ok = false;
    }
    // The focus point may be left out and then keeps the default of LevelData, unlike the confiner
    // and the ground.
    if (o.contains("cameraStartingFocusPoint")) {
        const auto focus = f.Vector3(o, "", "cameraStartingFocusPoint");
        if (focus) level.cameraStartingFocusPoint = ToVec3(*focus);
        ok = ok && focus;
    }
    if (const auto g = o.find("ground"); g == o.end()) {
        f.Error("ground", "missing field");
        ok = false;
    } else if (f.Object(*g, "ground", {"size", "water"})) {
        const eng::Json* size = f.Array(*g, "ground", "size");
        if (const auto s = Pair(size)) {
            level.groundSize = *s;
        } else {
            f.Error("ground.size", "needs two numbers");
            ok = false;
        }
        // The call stands before `ok`, as `&&` would skip it once `ok` is false and the water's
        // errors would go unreported. The three list reads further down follow the same order.
        ok = ReadWater(f, *g, level.water) && ok;
    } else {
        ok = false;
    }
    // An absent node list comes back as an empty vector, not as nothing, so this branch is taken
    // for it too.
    if (auto nodes = ReadLaneNodes(f, o)) {
        level.pathNodes = std::move(*nodes);
    } else {
        ok = false;
    }
    ok = ReadStructures(f, o, "spawners", level.spawners) && ok;
    ok = ReadStructures(f, o, "crystals", level.crystals) && ok;
    ok = ReadBuildingPoints(f, o, definitions, level.buildingPoints) && ok;
    // The optionals are tested again here because their failures were not folded into `ok`; past
    // this line they can be dereferenced.
    if (!ok || !id || !waveName || !zoom || !season || !water) return std::nullopt;
    // Must come after the test above: the route search relies on complete node and spawner lists.
    if (!CheckBattle(f, level, definitions)) return std::nullopt;
    level.id = *id;
    level.defaultZoom = *zoom;
    // Inside the loop `id` is a material name and hides the level's number, which has been stored
    // above. The first unknown name ends the load, so a second one shows up only on the next run.
    for (const auto& [field, id] :
         {std::pair{"seasonMaterial", *season}, std::pair{"waterMaterial", *water}}) {
        if (LevelMaterial(id)) continue;
        f.Error(field, "no material named \"" + id + "\"");
        return std::nullopt;
    }
    level.seasonMaterial = *season;
    level.waterMaterial = *water;
    return level;
}

}  // namespace

int PathLayer() {
    // Resolved once and reused, so a change to the layer names after the first call has no effect
    // here.
    static const int layer = eng::LayerMask::NameToLayer("Path");
    return layer;
}

eng::LayerMask PathMask() {
    return eng::LayerMask::Of(PathLayer());
}

// Compares each pair once by starting `b` behind `a`, which rules out self links and mirrored
// pairs. The work grows with the square of the node count.
std::vector<std::pair<std::size_t, std::size_t>> LaneLinks(std::span<const LaneNodeData> nodes) {
    std::vector<std::pair<std::size_t, std::size_t>> links;
    for (std::size_t a = 0; a < nodes.size(); ++a)
        for (std::size_t b = a + 1; b < nodes.size(); ++b)
            if (Neighbours(nodes[a], nodes[b])) links.emplace_back(a, b);
    return links;
}

std::optional<std::vector<LaneNodeData>> ReadLaneNodes(JsonFields& f, const eng::Json& level) {
    std::vector<LaneNodeData> nodes;
    // Told apart from an unreadable list, which returns nothing and fails the level.
    if (!level.contains("pathNodes")) return nodes;
    const eng::Json* list = f.Array(level, "", "pathNodes");
    if (!list) return std::nullopt;
    bool ok = true;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = JsonFields::Index("pathNodes", i);
        const eng::Json& n = (*list)[i];
        if (!f.Object(n, p,
                      {"name", "position", "canBeSelectedByAgent", "hasAutoDirection", "blue", "red",
                       "clickable", "marker", "tutoEmitter"})) {
            ok = false;
            continue;
        }
        LaneNodeData node;
        auto name = f.String(n, p, "name");
        auto position = f.Vector3(n, p, "position");
        if (!name || !position) {
            ok = false;
            continue;
        }
        node.name = *name;
        node.position = {(*position)[0], (*position)[1], (*position)[2]};
        // Only X and Z are bound to the grid; the height is free, within the limit for linking
        // neighbours.
        if (!OnGrid(node.position.x) || !OnGrid(node.position.z)) {
            f.Error(JsonFields::Join(p, "position"), "is off the 10-unit grid");
            ok = false;
        }
        // insert reports whether the name was new, so the second node of that name gets the error,
        // not the first.
        if (!names.insert(node.name).second) {
            f.Error(JsonFields::Join(p, "name"), "duplicate node name '" + node.name + "'");
            ok = false;
        }
        // Keeps the defaults next to the keys: nodes are selectable and self-directing unless the
        // file says otherwise, while taps, marker and the tutorial flag must be asked for.
        const auto flag = [&](std::string_view key, bool fallback) {
            if (!n.contains(key)) return fallback;
            auto v = f.Bool(n, p, key);
            ok &= v.has_value();
            return v.value_or(fallback);
        };
        node.scene.canBeSelectedByAgent = flag("canBeSelectedByAgent", true);
        node.scene.HasAutoDirection = flag("hasAutoDirection", true);
        node.clickable = flag("clickable", false);
        node.marker = flag("marker", false);
        node.tutoEmitter = flag("tutoEmitter", false);
        auto blue = ReadTeam(f, n, p, "blue");
        auto red = ReadTeam(f, n, p, "red");
        // Both sides are read before either is tested, so faults in both show up together.
        if (!blue || !red) {
            ok = false;
            continue;
        }
        node.scene.bluePathData = *blue;
        node.scene.redPathData = *red;
        // Comes from the layer, not from the file, so that the mask matches the layer the nodes
        // are placed on.
        node.scene.pathMask = PathMask().value;
        nodes.push_back(std::move(node));
    }
    // An entry dropped above is missing from this graph, so a loop through it may come to light
    // only once that entry is mended.
    if (const auto loop = UnselectableLoop(nodes); !loop.empty()) {
        std::string text;
        for (const std::string& name : loop)
            text += (text.empty() ? "" : ", ") + name;
        f.Error("pathNodes", "nodes that soldiers cannot select form a loop: " + text);
        ok = false;
    }
    return ok ? std::optional(std::move(nodes)) : std::nullopt;
}

LevelsResult LoadLevels(const std::filesystem::path& dir, const Definitions& definitions) {
    LevelsResult result;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Looks at this folder only, not at those below it. If it cannot be opened, the loop has
    // nothing to visit and `ec` holds the reason.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        result.errors.push_back(dir.string() + ": cannot be listed: " + ec.message());
        return result;
    }
    // The listing comes in no fixed order. Sorting makes the result, and which of two duplicates
    // counts as first, the same on each run. It sorts by path, not by id: "Level10.json" comes
    // before "Level2.json".
    std::sort(files.begin(), files.end());
    std::map<int, std::string> seen;
    for (const auto& file : files) {
        auto json = ReadJsonFile(file.string(), result.errors);
        // The reason is already in the error list, so the loop just moves on to the next file.
        if (!json) continue;
        JsonFields f(file.string(), result.errors);
        auto level = ReadLevel(f, *json, definitions);
        if (!level) continue;
        // Only levels that passed their checks claim an id, so a broken file does not block a good
        // one with the same number. On a clash the earlier file stays and this one is dropped.
        if (auto [it, added] = seen.emplace(level->id, file.string()); !added) {
            f.Error("id",
                    "duplicate level id " + std::to_string(level->id) + " (first in " + it->second + ")");
            continue;
        }
        result.levels.push_back(std::move(*level));
    }
    // Levels and errors can both be filled: the good files are returned even when others failed,
    // so callers have to look at the errors too.
    return result;
}

}  // namespace content
