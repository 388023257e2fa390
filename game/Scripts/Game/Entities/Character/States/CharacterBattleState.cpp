/*
 * Decides each frame whether a fighting soldier leaves for the lane, stands or closes in. Losing
 * the target is checked first, so that switch happens even when the soldier has no movable module.
 */
#include "game/Scripts/Game/Entities/Character/States/CharacterBattleState.h"

#include "game/Scripts/Game/Entities/Character/SoldierController.h"

namespace selvane::keldwyn::core {

void CharacterBattleState::Tick() {
    const IBattle* battle = CharacterController->BattleModule();
    const eng::Object* target = battle ? battle->GetTarget() : nullptr;
    if (!target) {
        CharacterController->ChangeState(SoldierController::EState::Node);
        return;
    }
    IMovable* movable = CharacterController->MovableModule();
    if (!movable) return;
    if (battle->HasAttackRange()) {
        movable->StopMoving();
        return;
    }
    const glm::vec3 position = CharacterController->Owner().Position();
    const glm::vec3 targetPosition = target->Position();
    const glm::vec3 offset = targetPosition - position;
    const float distance = glm::length(offset);
    // For an offset of (3, 0, 4) the distance is 5 and the unit (0.6, 0, 0.8), so the goal lies 4
    // units ahead. When both positions coincide, the zero vector avoids a division by zero.
    const glm::vec3 unit = distance > 1e-5f ? offset / distance : glm::vec3(0.0f);
    // One unit short of the target, on the line from the soldier.
    movable->SetTargetPosition(targetPosition - unit);
}

}  // namespace selvane::keldwyn::core
