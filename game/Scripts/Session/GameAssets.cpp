/*
 * Finds soldiers and towers by the id of their definition, in the list of the side asked for.
 * Entries without a definition are skipped. The result points into that list, so it is valid only
 * until the list changes.
 */
#include "game/Scripts/Session/GameAssets.h"

namespace selvane::keldwyn::core {

const SoldierAsset* GameAssets::GetSoldierById(int id, bool isOrc) const {
    for (const SoldierAsset& s : isOrc ? orcList : soldierList)
        if (s.unitSO && s.unitSO->id == id) return &s;
    return nullptr;
}

const TowerAsset* GameAssets::GetTowerById(int id, bool isOrc) const {
    for (const TowerAsset& t : isOrc ? orcTowerList : towerList)
        if (t.towerSO && t.towerSO->id == id) return &t;
    return nullptr;
}

}  // namespace selvane::keldwyn::core
