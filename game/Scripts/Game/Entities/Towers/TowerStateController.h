#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/Entities/UnitController.h"
#include "game/Scripts/Session/GameAssets.h"

namespace selvane::keldwyn::core {

class TowerState;
class TowerConstructionController;
class TowerNormalController;
class TowerDestroyController;
class TowerSkill;
class HumanPlayerManager;

// A tower's root: it shows one of its three state objects at a time and carries the health lost
// from one state to the next. Destroying its object removes the whole tower.
class TowerStateController : public UnitController {
public:
    enum class EState : int { None = 0, Construction = 1, Normal = 2, Destroyed = 3 };

    // (old state, new state), raised while CurrentState still holds the old one.
    eng::Event<EState, EState> OnStateChanged;
    // The ghost shown while this tower is chosen on a construction point.
    eng::TemplateRef pfSketchController;
    // The towers this one can be upgraded into, one per branch.
    std::vector<TowerAsset> towerUpgradeList;
    eng::Ref<TowerConstructionController> constructionState;
    eng::Ref<TowerNormalController> normalState;
    eng::Ref<TowerDestroyController> destroyedState;
    // Whether enemies may target the tower's states; false for a tower on a mount slot.
    bool IsDetectable = true;
    Team team = Team::None;

    const eng::TemplateRef& TowerSketch() const { return pfSketchController; }
    std::vector<TowerAsset>& TowerUpgradeList() { return towerUpgradeList; }
    TowerConstructionController* ConstructionState() const { return constructionState.Get(); }
    TowerNormalController* NormalState() const { return normalState.Get(); }
    TowerDestroyController* DestroyedState() const { return destroyedState.Get(); }
    EState CurrentState() const { return currentState; }
    float HealthMalus() const { return healthMalus; }
    // None when the unit asset is of another kind.
    std::shared_ptr<const core::TowerSO> TowerSO() const;

    // Called by the side's tower factory right after creating the tower.
    void Init(Team team, float healthMalus);
    void ChangeState(EState newState);
    // Only for a fighting tower of a battle with a human side; the side pays and replaces it.
    bool UpgradeTower(int upgradeId);
    // The same paid by any side with elixir (the opponent brain's).
    bool UpgradeTower(HumanPlayerManager& side, int upgradeId);
    // The skill on the fighting state's object, or none.
    TowerSkill* GetSkill() const;

    Team GetTeam() const override { return team; }
    void Awake() override;
    // A tower that no one put in a state (built or upgraded) starts its construction.
    void Start() override;

private:
    TowerState* StateOf(EState state) const;

    std::map<EState, eng::Ref<TowerState>> states;
    EState currentState = EState::None;
    float healthMalus = 0;
};

}  // namespace selvane::keldwyn::core
