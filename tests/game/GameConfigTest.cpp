/*
 * Pins the balance formulas to tables of inputs and exact results, and checks the lookups that
 * find data records by id. The formula tests call static functions and need no world. Each lookup
 * test puts one component into a fresh world and fills its lists by hand, so no data carries over
 * between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/Scripts/Session/GameAssets.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace {

using namespace selvane::keldwyn::core;

TEST(GameConfig, UpgradeGoldCostFollowsTheQuadraticProgression) {
    // The results fit 20 + 10 * (level - 1) * (level - 2) from level 1 up: level 5 gives 20 + 10 *
    // 4 * 3 = 140. Lower levels are held at 20, where the bare formula would climb again, to 40 at
    // level 0.
    const std::pair<int, int> cases[] = {{-3, 20}, {0, 20}, {1, 20},  {2, 20},
                                         {3, 40},  {4, 80}, {5, 140}, {30, 8140}};
    for (auto [level, gold] : cases)
        EXPECT_EQ(GameConfig::GetEntityGoldCost(level), gold) << "level " << level;
}

TEST(GameConfig, StageGoldIsLinearAndClampsBelowStageMinusOne) {
    // Each stage adds 20 to a start of 30, so stage 24 gives 30 + 480 = 510. Stage -1 still fits
    // the line with 10, and that is the floor.
    const std::pair<int, int> cases[] = {{-5, 10}, {-1, 10}, {0, 30}, {1, 50}, {10, 230}, {24, 510}};
    for (auto [stage, gold] : cases)
        EXPECT_EQ(GameConfig::GetGoldAmountFromStageId(stage), gold) << "stage " << stage;
}

TEST(GameConfig, BasePriceLosesOnePerTenLevelsForSoldiersAndFiveFromIdOneHundred) {
    struct Case {
        int id, level, price;
    };
    // Only full tens of levels count, so level 9 costs the full 40. Ids 99 and 100 sit on either
    // side of the boundary: level 30 takes 3 off the first kind and 15 off the second.
    for (const Case c : {Case{1, 9, 40}, Case{1, 10, 39}, Case{99, 30, 37}, Case{100, 9, 40},
                         Case{100, 10, 35}, Case{101, 30, 25}})
        EXPECT_EQ(GameConfig::GetBaseElixirCost(c.id, 40, c.level), c.price) << c.id << " at " << c.level;
}

TEST(GameConfig, HugeLevelsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(GameConfig::GetEntityGoldCost(1'000'000), std::numeric_limits<int>::max());
}

std::shared_ptr<const ::UnitSO> Unit(int id) {
    auto u = std::make_shared<::UnitSO>();
    u->id = id;
    return u;
}

TEST(GameAssets, FindsSoldiersInTheAskedSideOnly) {
    eng::World world;
    auto& assets = world.Create("GameAssets").Add<GameAssets>();
    assets.soldierList = {{nullptr, Unit(1)}, {nullptr, Unit(2)}};
    assets.orcList = {{nullptr, Unit(1)}, {nullptr, Unit(7)}};
    EXPECT_EQ(assets.GetSoldierById(2, false), &assets.soldierList[1]);
    EXPECT_EQ(assets.GetSoldierById(2, true), nullptr) << "only the human list holds 2";
    EXPECT_EQ(assets.GetSoldierById(7, false), nullptr);
    EXPECT_EQ(assets.GetSoldierById(1, true), &assets.orcList[0]) << "both sides may share an id";
    auto tower = std::make_shared<TowerSO>();
    tower->id = 100;
    assets.towerList = {{nullptr, tower, nullptr}};
    EXPECT_EQ(assets.GetTowerById(100), &assets.GetTowers()[0]);
    EXPECT_EQ(assets.GetTowerById(101), nullptr);
}

TEST(SODatabase, GetBoostByIdReturnsTheFirstOfTwoWithTheSameId) {
    eng::World world;
    auto& db = world.Create("SODatabase").Add<SODatabase>();
    auto a = std::make_shared<const BoostSO>(BoostSO{9, EBoostType::HealthBoost, 0.1f});
    auto b = std::make_shared<const BoostSO>(BoostSO{9, EBoostType::DamageBoost, 0.2f});
    db.boostList = {a, b};
    EXPECT_EQ(db.GetBoostById(9), a);
    EXPECT_EQ(db.GetBoostById(10), nullptr);
}

}  // namespace
