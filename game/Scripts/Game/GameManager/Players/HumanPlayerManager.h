#pragma once

#include "game/GameData/Boosts/EBoostType.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/GameManager/Players/PlayerElixirModule.h"
#include "game/Scripts/Game/GameManager/Players/PlayerManager.h"

namespace selvane::keldwyn::core {

// The player's side: elixir, battle prices, the shared player health its spawners feed, the
// player's boosts and the victory grade.
class HumanPlayerManager : public PlayerManager {
public:
    // Scene references.
    eng::Ref<core::PlayerElixirModule> playerElixirModule;
    eng::Ref<core::HealthModule> healthModule;

    core::PlayerElixirModule* PlayerElixirModule() const { return playerElixirModule.Get(); }
    core::HealthModule* HealthModule() const { return healthModule.Get(); }

    // Asset price, +20 % per living soldier of the unit, -1 per 10 unit levels; never below 0.
    int GetSoldierElixirCost(int soldierId) const;
    // A base tower: +50 % per own tower of its id, -5 per 10 levels; an upgrade: its plain price.
    int GetTowerElixirCost(const TowerSO& towerSO) const;
    bool CanSummonSoldier(int soldierId) override;
    // Pays and places a new base tower of the side's own look; none, with nothing charged, when
    // the id has no template, the template makes no tower or the elixir is short. Only the player's
    // builds are counted.
    TowerStateController* TryCreateTower(const eng::Object& parent, int towerId);
    // Pays and replaces a tower with its upgrade of that branch, which is built again from the
    // start; false, with nothing charged, when there is no such branch or the elixir is short.
    bool TryUpgradeTower(TowerStateController& currentTower, int upgradeId, float malusHealth,
                         bool isDetectable);
    bool IsAlive() const override { return isAlive; }
    void Surrender() { isAlive = false; }
    // 3 when every Orc tower and crystal fell, 2 for at least half, else 1.
    int GetVictoryStars() const;

    float GetStartingElixirBoostValue() const { return BoostSum(EBoostType::StartingElixirBoost); }
    float GetElixirSpeedBoostValue() const { return BoostSum(EBoostType::ElixirSpeedBoost); }
    float GetGoldRewardBoost() const { return BoostSum(EBoostType::GoldBoost); }

    void Start() override;

private:
    float BoostSum(EBoostType type) const;
    // Places the tower and takes its price in one step: nothing is paid for a tower not placed.
    TowerStateController* BuyTower(const TowerAsset& asset, glm::vec3 position, glm::quat rotation,
                                   float healthMalus);
    int UnitLevel(int unitId) const;

    bool isAlive = true;
};

}  // namespace selvane::keldwyn::core
