#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Game/Entities/Towers/UI/TowerRangeArea.h"

namespace selvane::keldwyn::core {

// The ghost of a tower over a construction point, with the tower's range, while it is chosen.
class TowerSketchController : public eng::Component {
public:
    std::shared_ptr<const core::TowerSO> towerSO;
    eng::Ref<TowerRangeArea> rangeArea;

    const core::TowerSO* TowerSO() const { return towerSO.get(); }

    void Start() override;
};

}  // namespace selvane::keldwyn::core
