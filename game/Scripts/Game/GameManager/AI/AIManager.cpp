/*
 * Runs one AI action at a time for a side. SetRandomAction picks among the valid actions other
 * than the current one, ChangeCurrentAction exits the old and enters the new, and Update ticks
 * whichever is current. When no other action is valid, the brain falls back to None and asks
 * itself again after RetryDelay.
 */
#include "game/Scripts/Game/GameManager/AI/AIManager.h"

#include <string>

#include "engine/platform/Random.h"

namespace selvane::keldwyn::core {

namespace {

std::string_view TeamName(Team team) {
    switch (team) {
        case Team::Human:
            return "Human";
        case Team::Orc:
            return "Orc";
        default:
            return "None";
    }
}

}  // namespace

std::string_view ToString(AIManager::EAction action) {
    switch (action) {
        case AIManager::EAction::Summoning:
            return "Summoning";
        case AIManager::EAction::CreateTower:
            return "CreateTower";
        case AIManager::EAction::UpgradeTower:
            return "UpgradeTower";
        case AIManager::EAction::RepairTower:
            return "RepairTower";
        default:
            return "None";
    }
}

// The table holds the addresses of the manager's own action members and does not own them. None
// has no entry.
AIManager::AIManager()
    : actions{{EAction::Summoning, &summoningAction},
              {EAction::RepairTower, &repairAction},
              {EAction::CreateTower, &createTowerAction},
              {EAction::UpgradeTower, &towerUpgradeAction}} {}

AIAction* AIManager::ActionOf(EAction action) const {
    for (const auto& [key, value] : actions)
        if (key == action) return value;
    // Reached for None, so callers treat null as having nothing to run.
    return nullptr;
}

Team AIManager::GetTeam() const {
    const HumanPlayerManager* side = PlayerManager();
    return side ? side->Team() : Team::None;
}

GameData::TeamData AIManager::TeamData() const {
    const HumanPlayerManager* side = PlayerManager();
    return side ? side->GetTeamData() : GameData::TeamData{};
}

float AIManager::GetTransitionDelay() const {
    const HumanPlayerManager* side = PlayerManager();
    const PlayerElixirModule* elixir = side ? side->PlayerElixirModule() : nullptr;
    // A missing side or elixir module counts as empty and gets the longest wait.
    const float v = elixir ? elixir->GetNormalizedValue() : 0;
    eng::Random& random = eng::Random::Global();
    // The fuller the elixir, the shorter the wait: 0.6 gives 1 to 2 seconds. The bounds are
    // exclusive, so exactly 0.75 falls into the next band.
    if (v > 0.75f) return random.Range(0.0f, 1.0f);
    if (v > 0.5f) return random.Range(1.0f, 2.0f);
    if (v > 0.25f) return random.Range(2.0f, 3.0f);
    return random.Range(3.0f, 5.0f);
}

void AIManager::ChangeCurrentAction(EAction nextAction) {
    if (nextAction == currentAction) return;
    eng::Log::Info("Changed AI (" + std::string(TeamName(GetTeam())) + ") state from <" +
                   std::string(ToString(currentAction)) + "> to <" + std::string(ToString(nextAction)) +
                   ">.");
    // Exit runs while currentAction still names the old action, and Enter runs once it names the
    // new one, so an action that asks for a change from Enter is properly exited.
    if (AIAction* old = ActionOf(currentAction)) old->Exit();
    currentAction = nextAction;
    if (AIAction* next = ActionOf(nextAction)) next->Enter();
}

void AIManager::SetRandomAction() {
    std::vector<EAction> candidates;
    // The current action is left out even if it is still valid. When it is the sole valid one, the
    // brain passes through None, and the retry can then pick it again.
    for (const auto& [key, action] : actions)
        if (key != EAction::None && key != currentAction && action->IsValid()) candidates.push_back(key);
    if (!candidates.empty()) {
        const int pick = eng::Random::Global().Range(0, static_cast<int>(candidates.size()));
        ChangeCurrentAction(candidates[static_cast<std::size_t>(pick)]);
        return;
    }
    ChangeCurrentAction(EAction::None);
    // One retry waits at a time, however often the brain is asked meanwhile.
    if (retry == 0) retry = StartRoutine(RetryLater());
}

eng::Routine AIManager::RetryLater() {
    co_await eng::Seconds(RetryDelay);
    // Cleared before asking again; otherwise SetRandomAction would take this retry as still
    // waiting and start no further one when nothing is valid.
    retry = 0;
    SetRandomAction();
}

eng::Routine AIManager::WaitBeforeStart(int seconds) {
    eng::Log::Info("AI init time: " + std::to_string(seconds));
    co_await eng::Seconds(static_cast<double>(seconds));
}

void AIManager::Start() {
    for (const auto& [key, action] : actions) {
        // The manager is set before Init, so an action can already use it there.
        action->SetManager(this);
        action->Init();
    }
    if (!debug) StartRoutine(WaitBeforeStart(eng::Random::Global().Range(1, 3)));
}

void AIManager::Update() {
    // With None current there is no action to tick, and the frame passes idle.
    if (AIAction* action = ActionOf(currentAction)) action->Tick();
}

}  // namespace selvane::keldwyn::core
