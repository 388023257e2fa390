#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Game/GameManager/AI/Actions/AIAction.h"

namespace selvane::keldwyn::core {

// Builds a base tower drawn at random on a free construction point of the side, once the side can
// pay for it.
class AICreateTowerAction : public AIAction {
public:
    std::vector<eng::Ref<ConstructionPoint>> constructionPointList;
    eng::Ref<ConstructionPoint> constructionPoint;
    std::shared_ptr<const TowerSO> towerSO;

    // The points still standing (a point goes once a tower is built on it), kept as the new list.
    std::vector<eng::Ref<ConstructionPoint>>& GetValidConstructionPoint();
    // Every base tower of the battle's catalogue.
    std::vector<std::shared_ptr<const TowerSO>> GetValidTowerId() const;

    void Init() override;
    void Enter() override;
    void Exit() override {}
    void Tick() override;
    bool IsValid() override;
};

}  // namespace selvane::keldwyn::core
