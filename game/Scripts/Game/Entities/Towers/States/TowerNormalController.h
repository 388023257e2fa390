#pragma once

#include "game/Scripts/Game/Entities/Towers/States/TowerState.h"
#include "game/Scripts/Game/Entities/Towers/UI/TowerRangeArea.h"

namespace selvane::keldwyn::core {

class TowerWorldCanvas;

// The fighting tower: its attack set-up, skill, barracks or archers live on this object. Focus,
// upgrade preview and skill aim show its range.
class TowerNormalController : public TowerState {
public:
    eng::Ref<TowerWorldCanvas> towerWorldCanvas;
    eng::Ref<TowerRangeArea> towerRangeArea;
    eng::Ref<TowerRangeArea> upgradeRangeArea;

    void Focus() override;
    void UnFocus() override;
    void ActiveUpgrade(const TowerSO& next) override;
    void ActiveSkill(const SkillSO& skillSO) override;

    void OnEnter() override {}
    void OnExit() override { UnFocus(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenTowerRange();

    eng::ScopedConnections deathConnection;
};

}  // namespace selvane::keldwyn::core
