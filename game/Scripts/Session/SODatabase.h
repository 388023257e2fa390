#pragma once

#include <memory>
#include <vector>

#include "game/GameData/Boosts/BoostSO.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The scene's catalogue of data definitions, filled by the scene.
class SODatabase : public SceneSingleton<SODatabase> {
public:
    std::vector<std::shared_ptr<const BoostSO>> boostList;
    // The player's units, in menu and team order.
    std::vector<std::shared_ptr<const ::UnitSO>> soldierSOList;
    std::vector<std::shared_ptr<const TowerSO>> towerSOList;

    // The first boost with that id, or null.
    std::shared_ptr<const BoostSO> GetBoostById(int id) const;
};

}  // namespace selvane::keldwyn::core
