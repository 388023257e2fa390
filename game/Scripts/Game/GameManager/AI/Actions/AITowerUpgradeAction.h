#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/AI/Actions/AIAction.h"

namespace selvane::keldwyn::core {

// Upgrades one of the side's fighting towers along a branch drawn at random, once the side can pay.
class AITowerUpgradeAction : public AIAction {
public:
    eng::Ref<TowerStateController> selectedUpgradableTower;
    // The chosen branch's tower.
    TowerAsset nextUpgradeTower;

    // A fighting tower of the side with at least one branch whose tower has no skill, drawn
    // uniformly; none when there is no such tower.
    TowerStateController* GetUpgradableTower() const;

    void Init() override {}
    void Enter() override;
    void Exit() override {}
    void Tick() override;
    bool IsValid() override { return GetUpgradableTower() != nullptr; }
};

}  // namespace selvane::keldwyn::core
