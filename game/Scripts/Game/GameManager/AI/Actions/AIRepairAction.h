#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/AI/Actions/AIAction.h"

namespace selvane::keldwyn::core {

// Repairing a fallen tower: never valid, so the brain never chooses it.
class AIRepairAction : public AIAction {
public:
    eng::Ref<TowerStateController> selecteDestroyedTower;

    // There is no repair: always none.
    TowerStateController* GetValidTower() const { return nullptr; }

    void Init() override {}
    void Enter() override { selecteDestroyedTower.Reset(); }
    void Exit() override {}
    void Tick() override;
    bool IsValid() override { return false; }
};

}  // namespace selvane::keldwyn::core
