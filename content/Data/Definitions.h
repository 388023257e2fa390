#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameData/Boosts/BoostSO.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/GameData/Skills/SkillSO.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/GameData/Waves/WaveSO.h"

namespace content {

namespace core = selvane::keldwyn::core;

template <class T>
using ByName = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

// Every data definition of assets/data, by asset name, with the catalogues the scenes are filled from.
struct Definitions {
    ByName<::UnitSO> units;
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
};

struct DefinitionsResult {
    std::optional<Definitions> value;
    std::vector<std::string> errors;  // one line per problem: "file: field: what is wrong"
};

// Reads every .json file of `dir` (in name order). Any problem rejects the whole set.
DefinitionsResult LoadDefinitions(const std::filesystem::path& dir);

}  // namespace content
