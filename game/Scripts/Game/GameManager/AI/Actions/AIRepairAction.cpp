/*
 * Keeps the turn while the selected tower is Destroyed; Enter clears the selection, so with none
 * set afterwards Tick asks for another action.
 */
#include "game/Scripts/Game/GameManager/AI/Actions/AIRepairAction.h"

#include "game/Scripts/Game/GameManager/AI/AIManager.h"

namespace selvane::keldwyn::core {

void AIRepairAction::Tick() {
    const TowerStateController* tower = selecteDestroyedTower.Get();
    if (tower && tower->CurrentState() == TowerStateController::EState::Destroyed) return;
    if (AIManager* manager = Manager()) manager->SetRandomAction();
}

}  // namespace selvane::keldwyn::core
