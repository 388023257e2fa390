#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/GameData/Skills/SkillSO.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// A soldier template with the unit definition it is built with: a template cannot be inspected
// before it is instantiated, so the definition travels beside it.
struct SoldierAsset {
    eng::TemplateRef pf;
    std::shared_ptr<const ::UnitSO> unitSO;
};

struct TowerAsset {
    eng::TemplateRef pf;
    std::shared_ptr<const TowerSO> towerSO;
    // The tower's ghost, shown on a construction point while the tower is chosen.
    eng::TemplateRef pfSketch;
    // The skill its fighting state carries; none for a tower without one.
    std::shared_ptr<const SkillSO> skillSO = nullptr;
};

// The scene's catalogue of battle templates, filled by the scene.
class GameAssets : public SceneSingleton<GameAssets> {
public:
    std::vector<SoldierAsset> soldierList;  // human soldiers
    std::vector<SoldierAsset> orcList;
    // Base towers: also the choice offered on an empty construction point.
    std::vector<TowerAsset> towerList;
    // The same towers for the Orc side, for a side that builds its own.
    std::vector<TowerAsset> orcTowerList;

    // The first soldier of the Orc or the human list whose definition has that id, or null.
    const SoldierAsset* GetSoldierById(int id, bool isOrc) const;
    // The first base tower of the Orc or the human list with that id, or null.
    const TowerAsset* GetTowerById(int id, bool isOrc = false) const;
    std::vector<TowerAsset>& GetTowers() { return towerList; }
};

}  // namespace selvane::keldwyn::core
