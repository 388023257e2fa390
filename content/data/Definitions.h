#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/data/MenuData.h"
#include "game/GameData/Boosts/BoostSO.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/GameData/Skills/SkillSO.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/GameData/Waves/WaveSO.h"

namespace content {

namespace core = selvane::keldwyn::core;

template <class T>
using ByName = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

// How a soldier or a tower fights.
enum class AttackKind { Melee, Ranged, MultiShot, Rain, Laser, Lightning };
// What a ranged method fires.
enum class ProjectileKind { Arrow, CannonBall, Fireball };

// A unit's attack as its data names it: the method, and for Ranged, MultiShot and Rain what it fires.
struct UnitAttack {
    AttackKind method = AttackKind::Melee;
    ProjectileKind projectile = ProjectileKind::Arrow;
};

// What a tower looks like; each kind has its own silhouette.
enum class TowerModel { Archer, Cannon, Mage, Barracks };

// A barracks: the soldiers (by unit id, of the tower's side) of each group, and its period for the
// human side in seconds of game time.
struct TowerBarracks {
    std::vector<int> soldierIds;
    float spawnDuration = 10;
};

// What a tower's template is made of besides its attack: its look, the archers standing on it (who
// shoot with its attack), a barracks, and the towers its upgrade branches lead to, by name.
struct TowerBuild {
    TowerModel model = TowerModel::Archer;
    int archers = 0;
    std::optional<TowerBarracks> barracks;
    std::vector<std::string> upgrades;
};

// Every data definition of assets/data, by asset name, with the catalogues the scenes are filled from.
struct Definitions {
    ByName<::UnitSO> units;
    // By unit and by tower name: every one has its attack, but a barracks. Template data, beside
    // the definitions.
    std::map<std::string, UnitAttack, std::less<>> unitAttacks;
    std::map<std::string, UnitAttack, std::less<>> towerAttacks;
    std::map<std::string, TowerBuild, std::less<>> towerBuilds;
    ByName<core::TowerSO> towers;
    ByName<core::SkillSO> skills;
    ByName<core::BoostSO> boosts;
    ByName<core::WaveSO> waves;

    struct Database {
        std::vector<std::shared_ptr<const core::BoostSO>> boostList;
        std::vector<std::shared_ptr<const ::UnitSO>> soldierSOList;
        std::vector<std::shared_ptr<const core::TowerSO>> towerSOList;
    } soDatabase;

    // The Orc units a wave entry's soldier type stands for.
    struct WaveUnits {
        std::shared_ptr<const ::UnitSO> archerSO, knightSO, mageSO, spearSO;
    } waveManager;

    // The successes and the shop of the home scene.
    MenuDefinitions menus;
};

struct DefinitionsResult {
    std::optional<Definitions> value;
    std::vector<std::string> errors;  // one line per problem: "file: field: what is wrong"
};

// Reads every .json file of `dir` (in name order). Any problem rejects the whole set.
DefinitionsResult LoadDefinitions(const std::filesystem::path& dir);

}  // namespace content
