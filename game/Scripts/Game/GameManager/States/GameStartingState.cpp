/*
 * Bridges set-up and play: entering starts a routine on the manager that waits briefly, then
 * switches that manager to Running.
 */
#include "game/Scripts/Game/GameManager/States/GameStartingState.h"

#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

void GameStartingState::Enter() {
    GameManager()->StartRoutine(GoToRunningState());
}

eng::Routine GameStartingState::GoToRunningState() {
    co_await eng::Seconds(0.25);
    GameManager()->ChangeGameState(::GameManager::EState::Running);
}

}  // namespace selvane::keldwyn::core
