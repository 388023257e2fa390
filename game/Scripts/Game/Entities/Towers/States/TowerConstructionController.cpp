/*
 * Runs the building phase of a tower: entering it fixes the build time and hooks up the reaction
 * to death, each frame adds game time and reports progress, and a full timer moves the tower to
 * Normal. Leaving the state clears the death connection.
 */
#include "game/Scripts/Game/Entities/Towers/States/TowerConstructionController.h"

#include <algorithm>

#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/Players/PlayerManager.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::core {

float TowerConstructionController::GetBuildDuration() const {
    const Team team = GetTeam();
    const GameData* data = GameData::Instance();
    if (!data || (team != Team::Human && team != Team::Orc)) return GameConfig::TowerBuildDuration;
    const GameData::TeamData teamData = data->GetTeamData(team);
    if (!teamData.boostSOList) return GameConfig::TowerBuildDuration;
    // Boosts add up as seconds taken off, not as percentages: from a base of 12, boosts of 2 and 3
    // leave 7.
    float boost = 0;
    for (const auto& b : *teamData.boostSOList)
        if (b && b->type == EBoostType::ConstructionSpeedBoost) boost += b->value;
    return std::max(0.0f, GameConfig::TowerBuildDuration - boost);
}

void TowerConstructionController::OnEnter() {
    // Worked out once on entry, so a boost change during construction does not move the goal.
    buildDuration = GetBuildDuration();
    FallOnDeath(deathConnection);
}

void TowerConstructionController::OnExit() {
    // Dropped so that this state's reaction to death does not outlive the state.
    deathConnection.Clear();
}

void TowerConstructionController::OnEnable() {
    TowerState::OnEnable();
    if (GetTeam() != Team::Human) return;
    onEnableFeedback.Invoke();
    PlayHaptic(GetWorld(), eng::HapticPreset::MediumImpact);
}

void TowerConstructionController::Update() {
    buildTimer += GetWorld().DeltaTime();
    if (buildTimer >= buildDuration) {
        if (TowerStateController* tower = Tower()) tower->ChangeState(TowerStateController::EState::Normal);
    }
    // With boosts of 12 s or more the tower is built at its first frame: progress 1, not 0 / 0.
    SetLoadingProgress(buildDuration > 0 ? buildTimer / buildDuration : 1.0f);
}

}  // namespace selvane::keldwyn::core
