/*
 * Picks a tower and one of its branches on Enter, then tries the upgrade on each Tick until it
 * works or the choice no longer holds. Candidates are read from the side at every query, so Init
 * has nothing to prepare. IsValid and Enter each make their own draw, so the tower that made the
 * action valid need not be the one upgraded.
 */
#include "game/Scripts/Game/GameManager/AI/Actions/AITowerUpgradeAction.h"

#include <vector>

#include "engine/platform/Random.h"
#include "game/Scripts/Game/GameManager/AI/AIManager.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

namespace {

// The second test leaves out a tower that is already being destroyed while its state still reads
// Normal.
bool IsNormal(const TowerStateController& tower) {
    return tower.CurrentState() == TowerStateController::EState::Normal && !tower.Owner().IsDestroying();
}

}  // namespace

TowerStateController* AITowerUpgradeAction::GetUpgradableTower() const {
    const AIManager* manager = Manager();
    const HumanPlayerManager* side = manager ? manager->PlayerManager() : nullptr;
    if (!side) return nullptr;
    std::vector<TowerStateController*> upgradable;
    for (const eng::Ref<TowerStateController>& ref : side->GetAllTowers()) {
        TowerStateController* tower = ref.Get();
        if (!tower || !IsNormal(*tower)) continue;
        const auto& branches = tower->towerUpgradeList;
        if (std::any_of(branches.begin(), branches.end(),
                        [](const TowerAsset& next) { return !next.skillSO; }))
            upgradable.push_back(tower);
    }
    if (upgradable.empty()) return nullptr;
    return Utils::GetRandomElementFromList(upgradable, false);
}

void AITowerUpgradeAction::Enter() {
    selectedUpgradableTower = GetUpgradableTower();
    // Cleared first, so that an early return leaves no branch from an earlier turn and Tick simply
    // passes the turn on.
    nextUpgradeTower = {};
    const TowerStateController* tower = selectedUpgradableTower.Get();
    if (!tower || tower->towerUpgradeList.empty()) return;
    const auto& branches = tower->towerUpgradeList;
    const int branch = eng::Random::Global().Range(0, static_cast<int>(branches.size()));
    nextUpgradeTower = branches[static_cast<std::size_t>(branch)];
}

void AITowerUpgradeAction::Tick() {
    AIManager* manager = Manager();
    if (!manager) return;
    TowerStateController* tower = selectedUpgradableTower.Get();
    HumanPlayerManager* side = manager->PlayerManager();
    // Upgraded with the side's own elixir; until it can pay, it tries again each frame.
    if (tower && nextUpgradeTower.towerSO && side && IsNormal(*tower) &&
        !tower->UpgradeTower(*side, nextUpgradeTower.towerSO->upgradeId))
        return;
    // Also reached when the tower is gone or no longer Normal, so a tower lost during the wait for
    // elixir frees the brain.
    manager->SetRandomAction();
}

}  // namespace selvane::keldwyn::core
