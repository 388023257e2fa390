/*
 * Adds range rings and the death hookup to the shared tower behaviour while the tower is fighting.
 * Each focus, preview or skill override runs the base step first, then shows or hides rings. One
 * ring shows the current range, the other what an upgrade adds.
 */
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"

#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::core {

void TowerNormalController::OpenTowerRange() {
    const TowerStateController* tower = Tower();
    TowerRangeArea* range = towerRangeArea.Get();
    const auto so = tower ? tower->TowerSO() : nullptr;
    if (!range || !so) return;
    // The ring is sized before it is shown, so it does not open with old radii.
    range->Init(*so);
    range->Open();
}

void TowerNormalController::Focus() {
    TowerState::Focus();
    OpenTowerRange();
}

void TowerNormalController::UnFocus() {
    TowerState::UnFocus();
    // Both rings close even if the base returned early because nothing was focused, so OnExit can
    // rely on this.
    if (TowerRangeArea* range = towerRangeArea.Get()) range->Close();
    if (TowerRangeArea* range = upgradeRangeArea.Get()) range->Close();
}

void TowerNormalController::ActiveUpgrade(const TowerSO& next) {
    TowerState::ActiveUpgrade(next);
    OpenTowerRange();
    const TowerStateController* tower = Tower();
    TowerRangeArea* range = upgradeRangeArea.Get();
    const auto so = tower ? tower->TowerSO() : nullptr;
    if (!range || !so) return;
    range->UpgradeInit(*so, next);
    range->Open();
}

void TowerNormalController::ActiveSkill(const SkillSO& skillSO) {
    TowerState::ActiveSkill(skillSO);
    OpenTowerRange();
}

void TowerNormalController::OnEnable() {
    TowerState::OnEnable();
    FallOnDeath(deathConnection);
    if (GetTeam() != Team::Human) return;
    ClickHandler* handler = Get<ClickHandler>();
    Tutorial* tutorial = Tutorial::Instance();
    if (handler && tutorial) tutorial->ActiveUpgradeStep(*handler);
}

void TowerNormalController::OnDisable() {
    TowerState::OnDisable();
    // Paired with FallOnDeath in OnEnable; without it, each new showing would add another death
    // listener.
    deathConnection.Clear();
}

}  // namespace selvane::keldwyn::core
