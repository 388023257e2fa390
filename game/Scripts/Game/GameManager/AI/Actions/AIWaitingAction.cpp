/*
 * Reads the pause once on entry and moves on through a routine, since Tick does nothing here.
 */
#include "game/Scripts/Game/GameManager/AI/Actions/AIWaitingAction.h"

#include <string>

#include "game/Scripts/Game/GameManager/AI/AIManager.h"

namespace selvane::keldwyn::core {

namespace {

// The seconds are copied into the routine, but the manager is held by reference and must outlive
// it.
eng::Routine ChooseAfter(AIManager& manager, float seconds) {
    co_await eng::Seconds(seconds);
    manager.SetRandomAction();
}

}  // namespace

void AIWaitingAction::Enter() {
    AIManager* manager = Manager();
    if (!manager) return;
    const float pause = manager->GetTransitionDelay();
    eng::Log::Info("AI Waiting state for: " + std::to_string(pause) + "s");
    manager->StartRoutine(ChooseAfter(*manager, pause));
}

}  // namespace selvane::keldwyn::core
