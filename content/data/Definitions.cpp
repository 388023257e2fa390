/*
 * Turns a folder of JSON files into one checked set of game definitions, or into a list of what is
 * wrong with them. LoadDefinitions has one Loader read the files in sorted order: entries that
 * pass go into the maps of `defs`, while names that point at other entries wait in `pending`,
 * since their target may stand in a file read later. Resolve must therefore run once, after the
 * last file, to turn those names into shared pointers and check the rules that span several
 * entries. Both passes add their mistakes to the same `errors` list and carry on, so one load can
 * report many of them. The definitions are handed over only when that list is still empty at the
 * end.
 */
#include "content/data/Definitions.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <set>

#include "content/data/JsonFields.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace content {
namespace {

// ReadBoosts casts the position of a name in this list straight to core::EBoostType, so the order
// must follow that enum: "DamageBoost" is at index 4 and becomes the enumerator of value 4. A name
// inserted in the middle shifts the meaning of those after it.
const std::vector<std::string_view> kBoostTypes = {"GoldBoost",         "ConstructionSpeedBoost",
                                                   "ElixirSpeedBoost",  "StartingElixirBoost",
                                                   "DamageBoost",       "HealthBoost",
                                                   "CritChanceBoost",   "PlayerBaseStructureBoost",
                                                   "BenedictionAttack", "BenedictionHealth"};
// ReadWave casts the index found here to core::ESoliderType, so the two orders must agree;
// "Knight", for instance, becomes value 2.
const std::vector<std::string_view> kSoldierTypes = {"Archer", "Spear", "Knight", "Mage"};
// In the order of AttackKind and ProjectileKind.
const std::vector<std::string_view> kAttackMethods = {"Melee", "Ranged", "MultiShot",
                                                      "Rain",  "Laser",  "Lightning"};
const std::vector<std::string_view> kProjectiles = {"Arrow", "CannonBall", "Fireball"};
// In the order of TowerModel.
const std::vector<std::string_view> kTowerModels = {"Archer", "Cannon", "Mage", "Barracks"};
// Archers stand at the corners of a tower's platform.
constexpr int kMaxArchers = 4;
// What a battle can hold: designers' numbers beyond these are mistakes, refused at load.
constexpr int kMaxStat = 1'000'000;     // health and damage
constexpr int kMaxRange = 1000;         // attack and detection ranges, in world units
constexpr int kMaxCost = 100'000;       // elixir
constexpr float kMaxSeconds = 3600.0f;  // durations and periods
constexpr int kMaxWaveAmount = 100;     // soldiers of one entry of a wave
constexpr int kMaxWaveSoldiers = 300;   // soldiers of one whole wave

// A name reference to resolve once every file is read.
struct Reference {
    // File and path are kept only for messages: by the time Resolve looks the name up, the JSON it
    // came from is gone, and these two still tell where the mistake stands.
    std::string file;
    std::string path;
    std::string name;
};

// What reading leaves for Resolve. The maps compare with std::less<>, which lets UpgradeLoop look
// a tower up by string_view without building a string.
struct Pending {
    // Set as soon as the section is met. They let a second definition name the first one's file,
    // and let LoadDefinitions tell a section that no file has from one that is there but faulty.
    std::optional<std::string> databaseFile, waveManagerFile, evolveTrackFile;
    std::vector<Reference> boostList, soldierSOList, towerSOList, evolveTrack;
    std::optional<Reference> archer, knight, mage, spear;
    // By tower name: its upgrade branches, and the soldier ids of its barracks (the name of each
    // reference is the id, as text).
    std::map<std::string, std::vector<Reference>, std::less<>> towerUpgrades;
    std::map<std::string, std::vector<Reference>, std::less<>> barracksSoldiers;
    // By tower name: the skill it carries.
    std::map<std::string, Reference, std::less<>> towerSkills;
};

// A duration or period above 0, up to an hour.
std::optional<float> PositiveSeconds(JsonFields& f, const eng::Json& o, const std::string& path,
                                     std::string_view key) {
    // The range given to Float starts at 0 itself, so a zero has to be caught by the separate test
    // below. Fields for which zero is fine, such as a wave's spawnDuration, call Float directly
    // instead.
    const auto seconds = f.Float(o, path, key, 0.0f, kMaxSeconds);
    if (seconds && *seconds <= 0) {
        f.Error(JsonFields::Join(path, key), "must be above 0");
        return std::nullopt;
    }
    return seconds;
}

// Reads the figures that soldiers and towers share; T is ::UnitSO or core::TowerSO, which both
// have these members. Every field is read before the first return, so one faulty entry can report
// several mistakes at once, and `e` is written only when all of them passed, never in part.
template <class T>
bool ReadEntity(JsonFields& f, const eng::Json& o, const std::string& path, T& e) {
    const auto id = f.Int(o, path, "id", 0, std::numeric_limits<int>::max());
    const auto health = f.Int(o, path, "health", 1, kMaxStat);
    const auto damage = f.Int(o, path, "damage", 0, kMaxStat);
    const auto minRange = f.Int(o, path, "minAttackRange", 0, kMaxRange);
    const auto maxRange = f.Int(o, path, "maxAttackRange", 0, kMaxRange);
    const auto detection = f.Int(o, path, "detectionRange", 0, kMaxRange);
    const auto speed = f.Float(o, path, "attackSpeed", 0.0f, kMaxSeconds);
    const auto critDamage = f.Float(o, path, "criticalDamage", 0.0f, 1000.0f);
    const auto critChance = f.Float(o, path, "criticalChance", 0.0f, 100.0f);
    const auto cost = f.Int(o, path, "elixirCost", 0, kMaxCost);
    // Stays true when either range could not be read, as there is nothing to compare then. Equal
    // ranges pass; a minimum of 5 with a maximum of 3 is reported at minAttackRange and fails the
    // entry.
    const bool rangesInOrder = !(minRange && maxRange && *minRange > *maxRange);
    if (!rangesInOrder) {
        f.Error(JsonFields::Join(path, "minAttackRange"), "must not be above maxAttackRange (" +
                                                              std::to_string(*maxRange) + "), got " +
                                                              std::to_string(*minRange));
    }
    const auto sprite = f.String(o, path, "uiSprite");
    const auto title = f.LocalizedString(o, path, "titleLS");
    const auto description = f.LocalizedString(o, path, "descriptionLS");
    if (!id || !health || !damage || !minRange || !maxRange || !detection || !speed || !critDamage ||
        !critChance || !cost || !sprite || !title || !description || !rangesInOrder)
        return false;
    e.id = *id;
    e.health = *health;
    e.damage = *damage;
    e.minAttackRange = *minRange;
    e.maxAttackRange = *maxRange;
    e.detectionRange = *detection;
    e.attackSpeed = *speed;
    e.criticalDamage = *critDamage;
    e.criticalChance = *critChance;
    e.elixirCost = *cost;
    e.uiSprite = *sprite;
    e.titleLS = *title;
    e.descriptionLS = *description;
    return true;
}

// The attack method, and what it fires: a projectile for Ranged, MultiShot and Rain, none otherwise.
std::optional<UnitAttack> ReadAttack(JsonFields& f, const eng::Json& o, const std::string& path) {
    const auto method = f.Enum(o, path, "attackMethod", kAttackMethods);
    if (!method) return std::nullopt;
    // The index in kAttackMethods is the enum value: "Rain" is at index 3 and becomes AttackKind
    // 3.
    UnitAttack attack{static_cast<AttackKind>(*method)};
    const bool fires = attack.method == AttackKind::Ranged || attack.method == AttackKind::MultiShot ||
                       attack.method == AttackKind::Rain;
    // A projectile on a method that fires none is refused rather than ignored: "Melee" alone
    // returns here with only its method set, while "Melee" with "Arrow" is an error.
    if (!fires) {
        if (!o.contains("projectile")) return attack;
        f.Error(JsonFields::Join(path, "projectile"),
                "only a Ranged, MultiShot or Rain attack fires a projectile, not " +
                    std::string(kAttackMethods[static_cast<std::size_t>(*method)]));
        return std::nullopt;
    }
    const auto projectile = f.Enum(o, path, "projectile", kProjectiles);
    if (!projectile) return std::nullopt;
    attack.projectile = static_cast<ProjectileKind>(*projectile);
    return attack;
}

// The keys a unit entry may have; ReadUnits hands them to Object. A new field in ReadEntity or
// ReadAttack needs its key here too, and the count in the type raised.
constexpr std::array<std::string_view, 16> kEntityFields = {"name",           "id",
                                                            "health",         "damage",
                                                            "minAttackRange", "maxAttackRange",
                                                            "detectionRange", "attackSpeed",
                                                            "criticalDamage", "criticalChance",
                                                            "elixirCost",     "uiSprite",
                                                            "titleLS",        "descriptionLS",
                                                            "attackMethod",   "projectile"};

// The keys of a tower entry: the 16 shared ones, then 6 of its own, 22 in all. The copies run at
// compile time, so a total that is too small stops the build, but one that is too large only
// leaves empty names at the end. Change the size together with either list.
constexpr std::array<std::string_view, 22> kTowerFields = [] {
    std::array<std::string_view, 22> all{};
    std::copy(kEntityFields.begin(), kEntityFields.end(), all.begin());
    const std::array<std::string_view, 6> own = {"upgradeId", "model",    "archers",
                                                 "barracks",  "upgrades", "skill"};
    std::copy(own.begin(), own.end(), all.begin() + kEntityFields.size());
    return all;
}();

// Reads the entry's asset name and checks that no earlier entry of that kind took it.
template <class T>
std::optional<std::string> ReadName(JsonFields& f, const eng::Json& o, const std::string& path,
                                    const ByName<T>& existing) {
    auto name = f.String(o, path, "name");
    if (!name) return std::nullopt;
    if (name->empty()) {
        f.Error(JsonFields::Join(path, "name"), "must not be empty");
        return std::nullopt;
    }
    // `existing` is the map the accepted entries of all files go into, so a name must be unique
    // across files and not just within one. Units, towers, skills, boosts and waves each have
    // their own map, so a unit and a tower may share a name.
    if (existing.contains(*name)) {
        f.Error(JsonFields::Join(path, "name"), "duplicate name \"" + *name + "\"");
        return std::nullopt;
    }
    return name;
}

// Gathers the definitions over all files. Call ReadFile for each file first and Resolve once after
// them; Resolve appends to lists in `defs`, so a second call would add their entries again.
class Loader {
public:
    Definitions defs;
    std::vector<std::string> errors;
    Pending pending;
    std::map<int, std::string> towerIds, skillIds, boostIds;  // id -> where it was first defined
    // Named entries that failed: references to them add no second error.
    std::set<std::string, std::less<>> broken;

    void ReadFile(const std::string& file) {
        auto json = ReadJsonFile(file, errors);
        if (!json) return;
        JsonFields f(file, errors);
        // Each section is optional in a file, and list sections such as units or towers may be
        // spread over several files, since their entries gather in the same maps. soDatabase,
        // waveManager and evolveTrack may appear in one file only.
        if (!f.Object(*json, "",
                      {"units", "towers", "skills", "boosts", "waves", "soDatabase", "waveManager",
                       "evolveTrack", "benedictions", "dailyRewards", "luckyWheel", "successes", "shop"}))
            return;
        if (json->contains("units")) ReadUnits(f, *json);
        if (json->contains("towers")) ReadTowers(f, *json);
        if (json->contains("skills")) ReadSkills(f, *json);
        if (json->contains("boosts")) ReadBoosts(f, *json);
        if (json->contains("waves")) ReadWaves(f, *json);
        if (json->contains("soDatabase")) ReadDatabase(f, (*json)["soDatabase"]);
        if (json->contains("waveManager")) ReadWaveManager(f, (*json)["waveManager"]);
        if (json->contains("evolveTrack")) ReadEvolveTrack(f, *json);
        if (json->contains("benedictions")) ReadBenedictions(f, *json, defs.gifts);
        if (json->contains("dailyRewards")) ReadDailyRewards(f, *json, defs.gifts);
        if (json->contains("luckyWheel")) ReadLuckyWheel(f, *json, defs.gifts);
        if (json->contains("successes")) ReadSuccesses(f, *json, defs.menus);
        if (json->contains("shop")) ReadShop(f, *json, defs.menus);
    }

    // The order matters: the soldier list and the four units of the wave manager must be filled
    // before ResolveTowers, which looks up the ids of each barracks in both. The pointers stored
    // here share the objects held in the maps of `defs`; nothing is copied.
    void Resolve() {
        auto& db = defs.soDatabase;
        for (const Reference& r : pending.boostList)
            if (auto b = Find(defs.boosts, r, "boost")) db.boostList.push_back(b);
        for (const Reference& r : pending.soldierSOList)
            if (auto u = Find(defs.units, r, "unit")) db.soldierSOList.push_back(u);
        for (const Reference& r : pending.towerSOList)
            if (auto t = Find(defs.towers, r, "tower")) db.towerSOList.push_back(t);
        // Soldiers and towers share one id space: a unit's level is stored by its id.
        std::map<int, std::string> teamIds;
        // emplace keeps the first owner of an id and reports the later one. Listing the same unit
        // twice is caught as well, because its id then comes up a second time.
        auto checkTeamId = [&](int id, const Reference& r) {
            auto [it, added] = teamIds.emplace(id, r.name);
            if (!added)
                errors.push_back(r.file + ": " + r.path + ": id " + std::to_string(id) + " of \"" + r.name +
                                 "\" is also the id of \"" + it->second + "\"");
        };
        for (std::size_t i = 0; i < db.soldierSOList.size(); ++i)
            checkTeamId(db.soldierSOList[i]->id, pending.soldierSOList[i]);
        for (std::size_t i = 0; i < db.towerSOList.size(); ++i)
            checkTeamId(db.towerSOList[i]->id, pending.towerSOList[i]);
        // CheckId has already reported two different boosts with one id, so in files without that
        // mistake a repeat here means that one boost is named twice in the list.
        std::set<int> boostListIds;
        for (std::size_t i = 0; i < db.boostList.size(); ++i) {
            if (!boostListIds.insert(db.boostList[i]->id).second)
                errors.push_back(pending.boostList[i].file + ": " + pending.boostList[i].path +
                                 ": boost id " + std::to_string(db.boostList[i]->id) + " is listed twice");
        }
        auto& wm = defs.waveManager;
        // A unit whose name was not read or not found stays null here, which is why hasSoldier in
        // ResolveTowers tests the pointer before it reads the id.
        if (pending.archer) wm.archerSO = Find(defs.units, *pending.archer, "unit");
        if (pending.knight) wm.knightSO = Find(defs.units, *pending.knight, "unit");
        if (pending.mage) wm.mageSO = Find(defs.units, *pending.mage, "unit");
        if (pending.spear) wm.spearSO = Find(defs.units, *pending.spear, "unit");
        ResolveTowers();
        ResolveEvolveTrack();
    }

    // Every slot sells a boost of the catalogue, none twice; the progress along the track divides by
    // its slots less one, so it has two at least.
    void ResolveEvolveTrack() {
        // The track may be left out: unlike soDatabase and waveManager, no error is raised when no
        // file defines it.
        if (!pending.evolveTrackFile) return;
        // `listed` holds the names as written in soDatabase.boostList, whether or not they
        // resolved, so a broken boost there causes no further complaint here. `seen` holds the
        // names the track has already used.
        std::set<std::string, std::less<>> listed, seen;
        for (const Reference& r : pending.boostList)
            listed.insert(r.name);
        for (const Reference& r : pending.evolveTrack) {
            auto boost = Find(defs.boosts, r, "boost");
            if (!boost) continue;
            if (!listed.contains(r.name))
                errors.push_back(r.file + ": " + r.path + ": \"" + r.name +
                                 "\" is not in soDatabase.boostList");
            else if (!seen.insert(r.name).second)
                errors.push_back(r.file + ": " + r.path + ": \"" + r.name + "\" is on the track twice");
            else
                defs.evolveTrack.push_back(std::move(boost));
        }
        // Counts the names read from the file, not the boosts that were found. A track of three
        // names with two unknown ones reports those two and not a missing slot as well.
        if (pending.evolveTrack.size() < 2)
            errors.push_back(*pending.evolveTrackFile + ": evolveTrack: needs two slots at least");
    }

    // Construction points offer base towers; upgrade branches lead to upgrades, one per branch id,
    // without a loop; a barracks sends soldiers that both sides have.
    void ResolveTowers() {
        const auto& db = defs.soDatabase;
        for (std::size_t i = 0; i < db.towerSOList.size(); ++i) {
            if (db.towerSOList[i]->upgradeId == 0) continue;
            const Reference& r = pending.towerSOList[i];
            errors.push_back(r.file + ": " + r.path + ": \"" + r.name + "\" is an upgrade (upgradeId " +
                             std::to_string(db.towerSOList[i]->upgradeId) +
                             "); the list offers base towers only");
        }
        for (const auto& [name, upgrades] : pending.towerUpgrades) {
            // A fresh set for each tower: branch ids must differ only among the upgrades of one
            // tower. Two upgrades with upgradeId 1 and 2 pass, a second one with 1 is refused, and
            // another tower may use 1 again.
            std::set<int> branches;
            for (const Reference& r : upgrades) {
                const auto next = Find(defs.towers, r, "tower");
                // A null means that the name failed to resolve, which has already led to an error,
                // so there is nothing more to check about it.
                if (!next) continue;
                if (next->upgradeId == 0) {
                    errors.push_back(r.file + ": " + r.path + ": \"" + r.name +
                                     "\" is a base tower (upgradeId 0); an upgrade belongs to a branch");
                } else if (!branches.insert(next->upgradeId).second) {
                    errors.push_back(r.file + ": " + r.path + ": a second upgrade of branch " +
                                     std::to_string(next->upgradeId));
                }
            }
        }
        if (const auto loop = UpgradeLoop()) errors.push_back(*loop);
        // An aimed skill fires the tower's own attack: the tower needs one, on its own body.
        for (const auto& [name, r] : pending.towerSkills) {
            const auto skill = Find(defs.skills, r, "skill");
            if (!skill || !skill->hasTargetRequired) continue;
            // at() cannot throw here: ReadTowers adds a tower's build in the same pass in which it
            // notes the skill, after the last check that could refuse the tower.
            const TowerBuild& build = defs.towerBuilds.at(name);
            if (build.barracks || build.archers > 0)
                errors.push_back(
                    r.file + ": " + r.path + ": \"" + r.name +
                    "\" is aimed: it needs a tower that shoots itself, not a barracks or archers");
        }
        // Tests the pointer before the id, because the Orc units below may include nulls.
        auto hasSoldier = [](const auto& units, int id) {
            return std::any_of(units.begin(), units.end(), [id](const auto& u) { return u && u->id == id; });
        };
        const auto& wm = defs.waveManager;
        const std::vector<std::shared_ptr<const ::UnitSO>> orcs{wm.archerSO, wm.knightSO, wm.mageSO,
                                                                wm.spearSO};
        for (const auto& [name, soldiers] : pending.barracksSoldiers) {
            for (const Reference& r : soldiers) {
                // The text was made from an int by std::to_string in ReadBarracks, so stoi can
                // always read it back.
                const int id = std::stoi(r.name);
                // The two sides are tested apart, so an id that neither side has gives two errors,
                // one for each list to mend.
                if (!hasSoldier(db.soldierSOList, id))
                    errors.push_back(r.file + ": " + r.path + ": no human soldier with id " + r.name +
                                     " in soDatabase.soldierSOList");
                if (!hasSoldier(orcs, id))
                    errors.push_back(r.file + ": " + r.path + ": no Orc soldier with id " + r.name +
                                     " in waveManager");
            }
        }
    }

    // The first chain of upgrades that leads back to a tower on it, as one error, or nothing.
    std::optional<std::string> UpgradeLoop() const {
        // Looking up an unknown name with [] adds it with 0, which stands for not visited yet. The
        // keys, and the views in `chain`, point into the strings of `pending` and must not outlive
        // them; nothing changes `pending` during the walk.
        std::map<std::string_view, int> state;  // 1 on the current chain, 2 done
        std::vector<std::string_view> chain;
        std::optional<std::string> found;
        // Walks the upgrades depth first; it is a std::function so that it can call itself. A
        // tower is 1 while the walk is below it, so meeting a 1 again means that the chain has
        // come back to it. With A leading to B and B to A, visiting B finds A at 1 and reports "A
        // -> B -> A"; a tower that upgrades to itself gives "A -> A".
        const std::function<void(std::string_view)> visit = [&](std::string_view name) {
            if (found) return;
            state[name] = 1;
            chain.push_back(name);
            const auto it = pending.towerUpgrades.find(name);
            if (it != pending.towerUpgrades.end()) {
                for (const Reference& r : it->second) {
                    // Names that are no accepted tower are passed over; ResolveTowers looks each
                    // of them up with Find, which deals with them.
                    if (!defs.towers.contains(r.name)) continue;
                    if (state[r.name] == 1) {
                        std::string path;
                        for (std::string_view step : chain)
                            path += std::string(step) + " -> ";
                        found = r.file + ": " + r.path + ": the upgrades loop back: " + path + r.name;
                        return;
                    }
                    // Only towers not yet visited are entered. Two towers that lead to the same
                    // upgrade are therefore no loop: the second one finds it at 2 and moves on,
                    // and each tower is walked once.
                    if (state[r.name] == 0) visit(r.name);
                }
            }
            chain.pop_back();
            state[name] = 2;
        };
        // Starts from every tower and not just from base towers, since a loop made of upgrades
        // alone may not be reachable from any base tower.
        for (const auto& [name, upgrades] : pending.towerUpgrades)
            if (state[name] == 0) visit(name);
        return found;
    }

private:
    // Returns the shared entry, or null with the mistake accounted for, so callers just skip a
    // null. `kind` serves the message and also forms the key in `broken`, so it must be spelled
    // like the prefix used when the entry failed, as in "unit:" or "tower:".
    template <class T>
    std::shared_ptr<const T> Find(const ByName<T>& map, const Reference& r, std::string_view kind) {
        const auto it = map.find(r.name);
        if (it != map.end()) return it->second;
        if (broken.contains(std::string(kind) + ":" + r.name)) return nullptr;
        errors.push_back(r.file + ": " + r.path + ": no " + std::string(kind) + " named \"" + r.name + "\"");
        return nullptr;
    }

    // The first holder of an id stays in the map, so a third one is also compared with the first.
    // The entry is still stored by its reader after a duplicate; the error alone makes the load
    // fail.
    void CheckId(JsonFields& f, std::map<int, std::string>& ids, int id, const std::string& path) {
        auto [it, added] = ids.emplace(id, f.File() + ": " + path);
        if (!added)
            f.Error(JsonFields::Join(path, "id"),
                    "duplicate id " + std::to_string(id) + " (first in " + it->second + ")");
    }

    // Ids are not checked for duplicates here, unlike those of towers. The id of a barracks
    // soldier must be found among the human soldiers and among the Orc ones, so two units, one on
    // each side, may carry the same id.
    void ReadUnits(JsonFields& f, const eng::Json& json) {
        const eng::Json* list = f.Array(json, "", "units");
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonFields::Index("units", i);
            const eng::Json& o = (*list)[i];
            if (!f.Object(o, path, kEntityFields)) continue;
            auto name = ReadName(f, o, path, defs.units);
            auto unit = std::make_shared<::UnitSO>();
            const bool ok = ReadEntity(f, o, path, *unit);
            const auto attack = ReadAttack(f, o, path);
            // Tested only after the figures and the attack were read, so that their mistakes are
            // reported too. Without a usable name there is nothing that `broken` could record.
            if (!name) continue;
            if (!ok || !attack) {
                broken.insert("unit:" + *name);
                continue;
            }
            // Soldiers and towers share one id space, split at FirstTowerId: an id alone tells
            // which of the two it belongs to. ReadTowers makes the opposite test.
            if (core::GameConfig::IsTowerId(unit->id)) {
                f.Error(JsonFields::Join(path, "id"), "a soldier id must be below " +
                                                          std::to_string(core::GameConfig::FirstTowerId) +
                                                          ", got " + std::to_string(unit->id));
                broken.insert("unit:" + *name);
                continue;
            }
            // The attack is kept beside the unit under the same name. Both are added only after
            // the last check, so an accepted unit has its attack.
            defs.unitAttacks.emplace(*name, *attack);
            defs.units.emplace(*name, std::move(unit));
        }
    }

    // A barracks' group and period; its soldier ids are checked once every unit is known.
    std::optional<TowerBarracks> ReadBarracks(JsonFields& f, const eng::Json& o, const std::string& path,
                                              std::vector<Reference>& soldiers) {
        const std::string p = JsonFields::Join(path, "barracks");
        // at() throws when the key is missing; ReadBuild calls this only after finding it.
        const eng::Json& b = o.at("barracks");
        if (!f.Object(b, p, {"soldierIds", "spawnDuration"})) return std::nullopt;
        TowerBarracks barracks;
        bool ok = true;
        if (const eng::Json* list = f.Array(b, p, "soldierIds")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string at = JsonFields::Index(JsonFields::Join(p, "soldierIds"), i);
                // Takes integers only: 12 passes, while 12.0 and "12" are refused. The loop goes
                // on after a bad one, so each wrong id in the list is reported.
                if (!(*list)[i].is_number_integer()) {
                    f.Error(at, std::string("expected a unit id (integer), got ") + (*list)[i].type_name());
                    ok = false;
                    continue;
                }
                barracks.soldierIds.push_back((*list)[i].get<int>());
                soldiers.push_back(Reference{f.File(), at, std::to_string(barracks.soldierIds.back())});
            }
            if (list->empty()) {
                f.Error(JsonFields::Join(p, "soldierIds"), "a barracks sends at least one soldier");
                ok = false;
            }
        } else {
            ok = false;
        }
        // Read even when the soldier ids have failed, so that a wrong period shows up in the same
        // load.
        const auto period = PositiveSeconds(f, b, p, "spawnDuration");
        if (!period || !ok) return std::nullopt;
        barracks.spawnDuration = *period;
        return barracks;
    }

    // Model, archers, barracks and upgrade names; a barracks has no attack of its own.
    std::optional<TowerBuild> ReadBuild(JsonFields& f, const eng::Json& o, const std::string& path,
                                        std::optional<UnitAttack>& attack, std::vector<Reference>& upgrades,
                                        std::vector<Reference>& soldiers) {
        TowerBuild build;
        bool ok = true;
        const auto model = f.Enum(o, path, "model", kTowerModels);
        ok = ok && model.has_value();
        if (model) build.model = static_cast<TowerModel>(*model);
        // The presence of the key decides what the tower is. With it, `attack` stays empty;
        // without it, an attack is required, even for a tower whose archers do the shooting.
        if (o.contains("barracks")) {
            build.barracks = ReadBarracks(f, o, path, soldiers);
            ok = ok && build.barracks.has_value();
            // These keys are in kTowerFields and so pass the check on unknown keys; that they
            // contradict a barracks can only be noticed here.
            for (std::string_view key : {"attackMethod", "projectile", "archers"}) {
                if (!o.contains(key)) continue;
                f.Error(JsonFields::Join(path, key),
                        "a barracks sends soldiers: it has no " + std::string(key));
                ok = false;
            }
        } else {
            attack = ReadAttack(f, o, path);
            ok = ok && attack.has_value();
        }
        // Optional, with 0 as the default for a tower without archers. The range is tested by
        // hand: 4 passes, 5 is refused.
        if (o.contains("archers")) {
            const auto archers = f.Int(o, path, "archers");
            if (archers && (*archers < 0 || *archers > kMaxArchers)) {
                f.Error(JsonFields::Join(path, "archers"), "must be 0 to " + std::to_string(kMaxArchers));
                ok = false;
            }
            ok = ok && archers.has_value();
            build.archers = archers.value_or(0);
        }
        // The upgrades stay names for now, as a tower may name one that is defined further down or
        // in another file. ReadNames reports an entry that is not a string and leaves it out.
        if (o.contains("upgrades")) ReadNames(f, o, path, "upgrades", upgrades);
        for (const Reference& r : upgrades)
            build.upgrades.push_back(r.name);
        if (o.contains("skill")) {
            const auto skill = f.String(o, path, "skill");
            ok = ok && skill.has_value();
            // An empty string means that the tower has no skill; ReadTowers notes only the others
            // for checking.
            build.skill = skill.value_or("");
        }
        return ok ? std::optional(build) : std::nullopt;
    }

    void ReadTowers(JsonFields& f, const eng::Json& json) {
        const eng::Json* list = f.Array(json, "", "towers");
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonFields::Index("towers", i);
            const eng::Json& o = (*list)[i];
            if (!f.Object(o, path, kTowerFields)) continue;
            auto name = ReadName(f, o, path, defs.towers);
            auto tower = std::make_shared<core::TowerSO>();
            const bool ok = ReadEntity(f, o, path, *tower);
            // ReadBuild fills these locals, and they reach `defs` and `pending` only once the
            // tower is accepted. A refused tower thus leaves behind no upgrades, soldiers or skill
            // for Resolve to check.
            std::optional<UnitAttack> attack;
            std::vector<Reference> upgrades, soldiers;
            const auto build = ReadBuild(f, o, path, attack, upgrades, soldiers);
            const auto upgrade = f.Int(o, path, "upgradeId");
            if (!name) continue;
            if (!ok || !build || !upgrade) {
                broken.insert("tower:" + *name);
                continue;
            }
            tower->upgradeId = *upgrade;
            if (!core::GameConfig::IsTowerId(tower->id)) {
                f.Error(JsonFields::Join(path, "id"), "a tower id must be " +
                                                          std::to_string(core::GameConfig::FirstTowerId) +
                                                          " or more, got " + std::to_string(tower->id));
                broken.insert("tower:" + *name);
                continue;
            }
            CheckId(f, towerIds, tower->id, path);
            // A barracks has no attack, so it has no entry in towerAttacks; code that looks a
            // tower up there must expect to find nothing.
            if (attack) defs.towerAttacks.emplace(*name, *attack);
            if (!build->skill.empty())
                pending.towerSkills.emplace(
                    *name, Reference{f.File(), JsonFields::Join(path, "skill"), build->skill});
            defs.towerBuilds.emplace(*name, *build);
            // Every accepted tower gets an entry, even with no upgrades, so UpgradeLoop starts
            // from each of them.
            pending.towerUpgrades.emplace(*name, std::move(upgrades));
            pending.barracksSoldiers.emplace(*name, std::move(soldiers));
            defs.towers.emplace(*name, std::move(tower));
        }
    }

    void ReadSkills(JsonFields& f, const eng::Json& json) {
        const eng::Json* list = f.Array(json, "", "skills");
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonFields::Index("skills", i);
            const eng::Json& o = (*list)[i];
            if (!f.Object(o, path, {"name", "id", "duration", "hasTargetRequired"})) continue;
            auto name = ReadName(f, o, path, defs.skills);
            const auto id = f.Int(o, path, "id");
            const auto duration = PositiveSeconds(f, o, path, "duration");
            const auto target = f.Bool(o, path, "hasTargetRequired");
            // All four fields are required. The id is compared with those of other skills only,
            // and hasTargetRequired later decides, in ResolveTowers, which towers may carry the
            // skill.
            if (!name || !id || !duration || !target) continue;
            CheckId(f, skillIds, *id, path);
            defs.skills.emplace(
                *name, std::make_shared<const core::SkillSO>(core::SkillSO{*id, *duration, *target}));
        }
    }

    void ReadBoosts(JsonFields& f, const eng::Json& json) {
        const eng::Json* list = f.Array(json, "", "boosts");
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonFields::Index("boosts", i);
            const eng::Json& o = (*list)[i];
            if (!f.Object(o, path, {"name", "id", "type", "value"})) continue;
            auto name = ReadName(f, o, path, defs.boosts);
            const auto id = f.Int(o, path, "id");
            const auto type = f.Enum(o, path, "type", kBoostTypes);
            const auto value = f.Float(o, path, "value", 0.0f, 100.0f);
            if (!name) continue;
            // Marked as broken, so that the boost list and the evolve track, which may both name
            // this boost, do not each add that it is unknown.
            if (!id || !type || !value) {
                broken.insert("boost:" + *name);
                continue;
            }
            CheckId(f, boostIds, *id, path);
            defs.boosts.emplace(*name, std::make_shared<const core::BoostSO>(
                                           core::BoostSO{*id, static_cast<core::EBoostType>(*type), *value}));
        }
    }

    // Gives a wave only when each of its entries is valid; the loop still runs through all of them
    // after a failure to report the rest. An empty character list is accepted, and so is an amount
    // of 0.
    std::optional<core::Wave> ReadWave(JsonFields& f, const eng::Json& o, const std::string& path) {
        if (!f.Object(o, path, {"waveCharacterList", "spawnDuration"})) return std::nullopt;
        core::Wave wave;
        bool ok = true;
        if (const eng::Json* list = f.Array(o, path, "waveCharacterList")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string p = JsonFields::Index(JsonFields::Join(path, "waveCharacterList"), i);
                const eng::Json& c = (*list)[i];
                if (!f.Object(c, p, {"characterType", "amount", "isBoss", "isElite", "armor"})) {
                    ok = false;
                    continue;
                }
                const auto type = f.Enum(c, p, "characterType", kSoldierTypes);
                const auto amount = f.Int(c, p, "amount", 0, kMaxWaveAmount);
                const auto boss = f.Bool(c, p, "isBoss");
                const auto elite = f.Bool(c, p, "isElite");
                const auto armor = f.Int(c, p, "armor", 0, core::GameConfig::MaxArmor);
                if (!type || !amount || !boss || !elite || !armor) {
                    ok = false;
                    continue;
                }
                wave.waveCharacterList.push_back(core::WaveCharacter{static_cast<core::ESoliderType>(*type),
                                                                     *amount, *boss, *elite, *armor});
            }
        } else {
            ok = false;
        }
        // Adds up the entries that were read properly. Each may stay within its own limit and the
        // wave still be too large: three entries of 100 make 300 and pass, and a fourth with a
        // single soldier makes 301 and is refused.
        int soldiers = 0;
        for (const core::WaveCharacter& c : wave.waveCharacterList)
            soldiers += c.amount;
        if (soldiers > kMaxWaveSoldiers) {
            f.Error(JsonFields::Join(path, "waveCharacterList"),
                    "a wave sends at most " + std::to_string(kMaxWaveSoldiers) + " soldiers, got " +
                        std::to_string(soldiers));
            ok = false;
        }
        // May be 0, unlike the spawnDuration of a barracks, which goes through PositiveSeconds.
        const auto spread = f.Float(o, path, "spawnDuration", 0.0f, kMaxSeconds);
        if (!spread || !ok) return std::nullopt;
        wave.spawnDuration = *spread;
        return wave;
    }

    void ReadWaves(JsonFields& f, const eng::Json& json) {
        const eng::Json* list = f.Array(json, "", "waves");
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = JsonFields::Index("waves", i);
            const eng::Json& o = (*list)[i];
            if (!f.Object(o, path, {"name", "waves", "waveDuration", "startingDuration"})) continue;
            auto name = ReadName(f, o, path, defs.waves);
            auto waveSO = std::make_shared<core::WaveSO>();
            bool ok = true;
            if (const eng::Json* waves = f.Array(o, path, "waves")) {
                if (waves->empty()) {
                    f.Error(JsonFields::Join(path, "waves"), "needs at least one wave");
                    ok = false;
                }
                // Waves keep the order of the file. A failed one is left out of the list, but it
                // clears `ok`, so a set with a wave missing is never stored.
                for (std::size_t w = 0; w < waves->size(); ++w) {
                    auto wave =
                        ReadWave(f, (*waves)[w], JsonFields::Index(JsonFields::Join(path, "waves"), w));
                    if (wave) waveSO->waves.push_back(std::move(*wave));
                    ok = ok && wave.has_value();
                }
            } else {
                ok = false;
            }
            // The time between waves must be above 0, while the starting time below may be 0.
            const auto between = PositiveSeconds(f, o, path, "waveDuration");
            const auto starting = f.Float(o, path, "startingDuration", 0.0f, kMaxSeconds);
            if (!name || !ok || !between || !starting) continue;
            waveSO->waveDuration = *between;
            waveSO->startingDuration = *starting;
            defs.waves.emplace(*name, std::move(waveSO));
        }
    }

    // Appends to `out` one reference for each string of the list, with the place of that string,
    // so an unknown name is later reported at its own index. Whether the names exist is not
    // checked here, and an empty list is no error.
    void ReadNames(JsonFields& f, const eng::Json& o, const std::string& path, std::string_view key,
                   std::vector<Reference>& out) {
        const eng::Json* list = f.Array(o, path, key);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string p = JsonFields::Index(JsonFields::Join(path, key), i);
            if (!(*list)[i].is_string()) {
                f.Error(p, std::string("expected a name (string), got ") + (*list)[i].type_name());
                continue;
            }
            out.push_back(Reference{f.File(), p, (*list)[i].get<std::string>()});
        }
    }

    void ReadDatabase(JsonFields& f, const eng::Json& o) {
        if (pending.databaseFile) {
            f.Error("soDatabase", "defined a second time (first in " + *pending.databaseFile + ")");
            return;
        }
        // Noted before the shape is checked, so that a malformed soDatabase is not also reported
        // as one that no file defines. ReadEvolveTrack and ReadWaveManager do the same.
        pending.databaseFile = f.File();
        if (!f.Object(o, "soDatabase", {"boostList", "soldierSOList", "towerSOList"})) return;
        ReadNames(f, o, "soDatabase", "boostList", pending.boostList);
        ReadNames(f, o, "soDatabase", "soldierSOList", pending.soldierSOList);
        ReadNames(f, o, "soDatabase", "towerSOList", pending.towerSOList);
    }

    void ReadEvolveTrack(JsonFields& f, const eng::Json& json) {
        if (pending.evolveTrackFile) {
            f.Error("evolveTrack", "defined a second time (first in " + *pending.evolveTrackFile + ")");
            return;
        }
        pending.evolveTrackFile = f.File();
        ReadNames(f, json, "", "evolveTrack", pending.evolveTrack);
    }

    void ReadWaveManager(JsonFields& f, const eng::Json& o) {
        if (pending.waveManagerFile) {
            f.Error("waveManager", "defined a second time (first in " + *pending.waveManagerFile + ")");
            return;
        }
        pending.waveManagerFile = f.File();
        if (!f.Object(o, "waveManager", {"archerSO", "knightSO", "mageSO", "spearSO"})) return;
        // Leaves the reference empty when the name could not be read; Resolve then skips the
        // lookup and the unit stays null.
        auto read = [&](std::string_view key, std::optional<Reference>& out) {
            if (auto name = f.String(o, "waveManager", key))
                out = Reference{f.File(), JsonFields::Join("waveManager", key), *name};
        };
        read("archerSO", pending.archer);
        read("knightSO", pending.knight);
        read("mageSO", pending.mage);
        read("spearSO", pending.spear);
    }
};

}  // namespace

// Returns either the definitions with no errors, or no definitions and the errors found. Only
// files directly in `dir` are read, not those in folders below it, and the extension must be
// exactly ".json".
DefinitionsResult LoadDefinitions(const std::filesystem::path& dir) {
    Loader loader;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) return {std::nullopt, {dir.string() + ": cannot be listed: " + ec.message()}};
    // A directory is listed in no particular order. Sorting keeps the order of the errors, and
    // which of two duplicates counts as the first, the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        loader.ReadFile(file.string());
    if (!loader.pending.databaseFile) loader.errors.push_back(dir.string() + ": no file defines soDatabase");
    if (!loader.pending.waveManagerFile)
        loader.errors.push_back(dir.string() + ": no file defines waveManager");
    // Runs even when reading has already failed, so that wrong names are reported in the same load
    // as wrong values. The names in `broken` keep entries that failed from being called unknown as
    // well.
    loader.Resolve();
    if (!loader.errors.empty()) return {std::nullopt, std::move(loader.errors)};
    return {std::move(loader.defs), {}};
}

}  // namespace content
