/*
 * Forwards the archer's side and stat reads to its tower state on each call, so modifiers on the
 * tower count at once; with that state gone, it reads as Team::None and zero stats.
 */
#include "game/Scripts/Game/Entities/Towers/Logic/Archer/TowerArcherCharacterController.h"

#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"

namespace selvane::keldwyn::core {

Team TowerArcherCharacterController::GetTeam() const {
    const TowerNormalController* state = tower.Get();
    return state ? state->GetTeam() : Team::None;
}

float TowerArcherCharacterController::TowerStat(StatType type) const {
    const TowerNormalController* state = tower.Get();
    const StatsManager* stats = state ? state->Stats() : nullptr;
    return stats ? stats->GetStatValue(type) : 0.0f;
}

}  // namespace selvane::keldwyn::core
