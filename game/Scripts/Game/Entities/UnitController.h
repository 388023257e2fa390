#pragma once

#include <memory>
#include <span>
#include <vector>

#include "game/GameData/Boosts/BoostSO.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/Scripts/Game/Entities/EntityController.h"

namespace selvane::keldwyn::core {

// The base of soldiers and towers.
class UnitController : public EntityController {
public:
    // The definition when it is a unit's, else null.
    std::shared_ptr<const ::UnitSO> UnitSO() const;

    // The one rule turning a unit level and a side's boosts into modifiers; it reads nothing of an
    // entity, so previews can call it too. Absent boosts are skipped.
    static std::vector<StatModifier> GetModifierList(
        int level, std::span<const std::shared_ptr<const BoostSO>> boostSOList);

protected:
    UnitController() = default;
};

}  // namespace selvane::keldwyn::core
