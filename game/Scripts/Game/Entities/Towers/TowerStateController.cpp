/*
 * Switches a tower between its construction, fighting and ruin objects and carries lost health
 * across each switch. Init hands team and definition to the states, Awake builds the lookup table,
 * and Start begins construction if no state was chosen. ChangeState then does every transition,
 * and upgrades are passed on to the paying side.
 */
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"

#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerConstructionController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerDestroyController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

std::shared_ptr<const core::TowerSO> TowerStateController::TowerSO() const {
    return std::dynamic_pointer_cast<const core::TowerSO>(entitySO);
}

void TowerStateController::Awake() {
    UnitController::Awake();
    states = {{EState::Construction, constructionState.Get()},
              {EState::Normal, normalState.Get()},
              {EState::Destroyed, destroyedState.Get()}};
}

void TowerStateController::Start() {
    UnitController::Start();
    if (currentState == EState::None) ChangeState(EState::Construction);
}

void TowerStateController::Init(Team value, float malus) {
    // Has to be set before the loop, because each state's Init reads the team to work out its
    // stats.
    team = value;
    healthMalus = malus;
    // Uses the references directly rather than the states map, which stays empty until Awake.
    for (TowerState* state :
         {static_cast<TowerState*>(ConstructionState()), static_cast<TowerState*>(NormalState()),
          static_cast<TowerState*>(DestroyedState())}) {
        if (state) state->Init(*this);
    }
}

TowerState* TowerStateController::StateOf(EState state) const {
    const auto it = states.find(state);
    // None has no entry, so the first ChangeState finds no old state to leave.
    return it == states.end() ? nullptr : it->second.Get();
}

void TowerStateController::ChangeState(EState newState) {
    if (newState == currentState) return;
    if (TowerState* current = StateOf(currentState)) {
        current->OnExit();
        current->Owner().SetActive(false);
        // Lost health is kept as an amount, not a ratio: leaving at 150 of 200 stores 50, and the
        // next state starts 50 below its own maximum. A state without a health module leaves the
        // stored amount unchanged.
        if (const HealthModule* health = current->Get<HealthModule>())
            healthMalus = health->MaxValue() - health->CurrentValue();
    }
    OnStateChanged.Invoke(currentState, newState);
    currentState = newState;
    if (TowerState* next = StateOf(newState)) {
        // OnEnter runs while the object is still hidden; OnEnable follows from SetActive.
        next->OnEnter();
        next->Owner().SetActive(true);
        // The module sizes itself at its first frame, from its maximum less this malus.
        if (HealthModule* health = next->Get<HealthModule>()) health->SetMalusHealth(healthMalus);
    }
}

bool TowerStateController::UpgradeTower(int upgradeId) {
    const ::GameManager* manager = ::GameManager::Instance();
    HumanPlayerManager* human = manager ? manager->HumanPlayer() : nullptr;
    return human && UpgradeTower(*human, upgradeId);
}

bool TowerStateController::UpgradeTower(HumanPlayerManager& side, int upgradeId) {
    // A tower already replaced this frame stays replaced once.
    if (currentState != EState::Normal || Owner().IsDestroying()) return false;
    return side.TryUpgradeTower(*this, upgradeId, 0, IsDetectable);
}

TowerSkill* TowerStateController::GetSkill() const {
    // Looks on the fighting object whichever state is shown, so the skill can be found during
    // construction too.
    const TowerNormalController* normal = NormalState();
    return normal ? normal->Get<TowerSkill>() : nullptr;
}

}  // namespace selvane::keldwyn::core
