#pragma once

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/GameManager/AI/Actions/AICreateTowerAction.h"
#include "game/Scripts/Game/GameManager/AI/Actions/AIRepairAction.h"
#include "game/Scripts/Game/GameManager/AI/Actions/AISummoningAction.h"
#include "game/Scripts/Game/GameManager/AI/Actions/AITowerUpgradeAction.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"

namespace selvane::keldwyn::core {

// A brain that can play a side with that side's own elixir: it summons small groups, builds
// towers on the side's free construction points and upgrades its towers, each time choosing at
// random among the actions that are possible. It stays dormant until something calls
// SetRandomAction(); nothing in the game does.
class AIManager : public eng::Component {
public:
    enum class EAction : int { None = 0, Summoning = 1, CreateTower = 2, UpgradeTower = 3, RepairTower = 4 };

    // Game time before trying again when no action is possible.
    static constexpr double RetryDelay = 3;

    // Scene values.
    eng::Ref<HumanPlayerManager> playerManager;
    // No start-up wait at all.
    bool debug = false;

    AIManager();

    HumanPlayerManager* PlayerManager() const { return playerManager.Get(); }
    core::AISummoningAction& SummoningAction() { return summoningAction; }
    core::AIRepairAction& AIRepairAction() { return repairAction; }
    core::AICreateTowerAction& AICreateTowerAction() { return createTowerAction; }
    core::AITowerUpgradeAction& AITowerUpgradeAction() { return towerUpgradeAction; }
    EAction CurrentAction() const { return currentAction; }

    // Switches to a possible action other than the current one, drawn uniformly; with none, to
    // None and tries again after RetryDelay.
    void SetRandomAction();
    void ChangeCurrentAction(EAction nextAction);
    Team GetTeam() const;
    GameData::TeamData TeamData() const;
    // A pause by the side's elixir, in seconds: the fuller, the shorter.
    float GetTransitionDelay() const;

    void Start() override;
    void Update() override;
    // A waiting retry stops with the object.
    void OnDisable() override { retry = 0; }

private:
    AIAction* ActionOf(EAction action) const;
    eng::Routine WaitBeforeStart(int seconds);
    eng::Routine RetryLater();

    core::AISummoningAction summoningAction;
    core::AIRepairAction repairAction;
    core::AICreateTowerAction createTowerAction;
    core::AITowerUpgradeAction towerUpgradeAction;
    // In the order the choice lists them.
    std::vector<std::pair<EAction, AIAction*>> actions;
    EAction currentAction = EAction::None;
    eng::RoutineId retry = 0;
};

std::string_view ToString(AIManager::EAction action);

}  // namespace selvane::keldwyn::core
