#pragma once

namespace selvane::keldwyn::core {

// The balancing numbers that the code itself fixes.
class GameConfig {
public:
    static constexpr int ElixirRewardByOrcKilled = 5;
    static constexpr int ElixirRewardByBossKilled = 15;
    static constexpr int ElixirRewardByStructureKilled = 20;
    static constexpr float MaxElixir = 999.0f;
    static constexpr float StartingxElixir = 50.0f;
    static constexpr float ElixirSpeed = 2.0f;
    static constexpr float UnitStatBoostByLevel = 0.1f;
    static constexpr float SoldierAddtionalCostByUnit = 0.2f;
    static constexpr float TowerAddtionalCostByUnit = 0.5f;
    static constexpr float CrystalBoost = 0.5f;
    static constexpr float BossBoost = 5.0f;
    static constexpr float SoldierSpeedBoost = 0.5f;
    inline static float ElixirConsumptionDuration = 0.05f;
    static constexpr int EntityBaseUpgradeGoldCost = 20;
    static constexpr int EntityAdditionalUpgradeGoldCost = 20;
    static constexpr int EntityMaxLevel = 30;
    static constexpr int BaseGoldReward = 30;
    static constexpr int AdditionalGoldReward = 20;
    static constexpr int SoldierElixirReductionBoost = 1;
    static constexpr int TowerElixirReductionBoost = 5;
    static constexpr float TowerBuildDuration = 12.0f;
    // Shield layers a unit can carry: the designers' armour is bounded by it, and so is a push.
    static constexpr int MaxArmor = 20;
    static constexpr int BaseEvolveSlotGemCost = 30;
    static constexpr int EvolveSlotAdditionalGemCost = 10;
    static constexpr int BoostDurationInMinutes = 30;
    static constexpr float BoostPower = 20.0f;
    static constexpr float OrcTowerMalus = 0.5f;

    // Unit ids below 100 are soldiers, ids of 100 and above towers: the one place that says so.
    static constexpr int FirstTowerId = 100;
    static constexpr bool IsTowerId(int id) { return id >= FirstTowerId; }

    // The elixir a unit's level takes off its price: per whole 10 levels, SoldierElixirReductionBoost
    // for a soldier, TowerElixirReductionBoost for a tower.
    static constexpr int GetElixirReduction(bool isTower, int level) {
        return (isTower ? TowerElixirReductionBoost : SoldierElixirReductionBoost) * (level / 10);
    }
    // A unit's price at a level before any battle surcharge: what the cards and the menus show.
    static constexpr int GetBaseElixirCost(int id, int elixirCost, int level) {
        return elixirCost - GetElixirReduction(IsTowerId(id), level);
    }

    // Gold price of raising a unit; callers pass the unit's current level + 1.
    static int GetEntityGoldCost(int level);
    // Victory gold of a stage: 30 + 20 x stageId from stage -1 up.
    static int GetGoldAmountFromStageId(int stageId);

private:
    static int GetQuadraticProgression(int baseValue, float upgradeValue, int level);
    static int GetLinearProgression(int baseValue, float upgradeValue, int level);
};

}  // namespace selvane::keldwyn::core
