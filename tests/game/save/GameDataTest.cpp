/*
 * Checks how GameData turns a stage number, the asset catalogue and the saved player into the
 * record a battle starts from: level, both teams' units and boosts, and the gold reward. The
 * fixture fills the catalogue and the save first, and InitGameData() then reads both, so a test
 * that changes the catalogue does so before that call. Further tests cover the copy of the rewards
 * used in battle, the gold of the current stage and the price of upgrades.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "tests/game/save/SaveWorld.h"

namespace selvane::keldwyn::core {
namespace {

// Only the id is filled in, because the tests look at units by id and take their levels from the
// save or the stage.
std::shared_ptr<const ::UnitSO> Unit(int id) {
    auto unit = std::make_shared<::UnitSO>();
    unit->id = id;
    return unit;
}

std::shared_ptr<const TowerSO> Tower(int id) {
    auto tower = std::make_shared<TowerSO>();
    tower->id = id;
    return tower;
}

std::shared_ptr<const BoostSO> Boost(int id, EBoostType type, float value) {
    return std::make_shared<const BoostSO>(BoostSO{id, type, value});
}

// Keeps order and repeats, as the tests check both.
std::vector<int> Ids(const std::vector<std::shared_ptr<const BoostSO>>& boosts) {
    std::vector<int> ids;
    for (const auto& b : boosts)
        ids.push_back(b->id);
    return ids;
}

// A catalogue of three soldiers, two towers and the boosts the set-up names, and a player with
// a few levels and evolve boosts.
class GameDataTest : public ::testing::Test {
protected:
    // Has to be declared first: members are built in this order, and the references below come
    // from its world. Inside this namespace testing:: names the project's own helpers, so
    // GoogleTest's base class is written with a leading ::.
    testing::SaveWorld env;
    SaveController& saves = env.AddController();
    SODatabase& database = env.world.Create("Database").Add<SODatabase>();
    GameData& gameData = env.world.Create("GameData").Add<GameData>();

    void SetUp() override {
        database.soldierSOList = {Unit(1), Unit(2), Unit(3)};
        database.towerSOList = {Tower(100), Tower(110)};
        // The second entry with id 4 is there to show that a lookup stops at the first one, the
        // DamageBoost.
        database.boostList = {
            Boost(4, EBoostType::DamageBoost, 0.1f), Boost(9, EBoostType::HealthBoost, 0.25f),
            Boost(101, EBoostType::BenedictionAttack, 0.2f), Boost(102, EBoostType::BenedictionHealth, 0.2f),
            Boost(4, EBoostType::GoldBoost, 9.0f)};
        // Unit 2 is at level 5, and tower 110 is stored at 31, one above the 30 it is expected to
        // be read as. Units without an entry count as level 1.
        saves.SetLocalSave(testing::SaveWith([](PlayerData& p) {
            p.upgrades.entityUpgrades = {{2, 5}, {110, 31}};
        }));
        saves.GetBoosts() = {4, 77, 4};
    }
};

TEST(GameData, StagesUseTheTwentyFiveLevelsInTurnAndStageZeroIsTheTutorialLevel) {
    // Above zero the level is (stage - 1) mod 25 + 1: stage 26 gives 25 mod 25 + 1 = 1, and stage
    // 50 gives 24 + 1 = 25.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {25, 25}, {26, 1}, {50, 25}, {51, 1}};
    for (auto [stage, level] : cases)
        EXPECT_EQ(GameData::LevelIdOfStage(stage), level) << "stage " << stage;
}

TEST_F(GameDataTest, StageSetsLevelOrcStrengthAndGold) {
    struct Case {
        int stage, level, orcLevel, orcBoosts, gold, boostedGold;
    };
    // The rows follow the stage: Orc level is 1 + stage / 2 and the boost count stage / 10, both
    // rounded down, and gold is 30 + 20 x stage, with a fifth more when boosted. Stage 24 gives
    // 13, 2, 510 and 612. Stages 24 and 99 share level 24 but differ in strength.
    const Case cases[] = {
        {0, 0, 1, 0, 30, 36},     {1, 1, 1, 0, 50, 60},      {9, 9, 5, 0, 210, 252},
        {10, 10, 6, 1, 230, 276}, {24, 24, 13, 2, 510, 612}, {99, 24, 50, 9, 2010, 2412},
    };
    for (const Case& c : cases) {
        for (const bool goldBoost : {false, true}) {
            // The same object is set up again and again, so the sizes checked below also show that
            // lists are replaced and not added to.
            gameData.InitGameData(c.stage, c.level, goldBoost, false, false);
            EXPECT_EQ(gameData.LevelId, c.level);
            EXPECT_EQ(gameData.StageIndex, c.stage);
            ASSERT_EQ(gameData.RedPlayerData.units->size(), 5u);
            for (const auto& unit : *gameData.RedPlayerData.units)
                EXPECT_EQ(unit.level, c.orcLevel) << "stage " << c.stage;
            EXPECT_EQ(gameData.RedPlayerData.boostSOList->size(), static_cast<std::size_t>(c.orcBoosts));
            for (const auto& boost : *gameData.RedPlayerData.boostSOList)
                EXPECT_EQ(boost->id, 9);
            ASSERT_EQ(gameData.Rewards.size(), 1u);
            EXPECT_EQ(gameData.Rewards[0].type, RewardType::Gold);
            EXPECT_EQ(gameData.Rewards[0].amount, goldBoost ? c.boostedGold : c.gold) << "stage " << c.stage;
        }
    }
}

TEST_F(GameDataTest, PlayerTeamHasEveryUnitAtItsLevelAndTheEvolveBoosts) {
    eng::LogCapture log;
    gameData.InitGameData(3, 3, false, false, false);
    const auto& units = *gameData.BluePlayerData.units;
    ASSERT_EQ(units.size(), 5u);
    // Soldiers come first and towers after them, each in catalogue order.
    const int ids[] = {1, 2, 3, 100, 110};
    const int levels[] = {1, 5, 1, 1, 30};
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i].unitId, ids[i]);
        EXPECT_EQ(units[i].level, levels[i]);
    }
    // 77 has no asset and is dropped; a repeated id finds the first asset of that id each time.
    EXPECT_EQ(Ids(*gameData.BluePlayerData.boostSOList), (std::vector<int>{4, 4}));
    EXPECT_EQ((*gameData.BluePlayerData.boostSOList)[1]->type, EBoostType::DamageBoost);
    EXPECT_TRUE(log.Lines().empty()) << "a missing evolve boost is dropped without a message";
}

TEST_F(GameDataTest, BenedictionsComeLastAttackThenHealth) {
    const std::pair<bool, bool> flags[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& [attack, health] : flags) {
        eng::LogCapture log;
        gameData.InitGameData(5, 5, true, attack, health);
        std::vector<int> expected{4, 4};
        if (attack) expected.push_back(101);
        if (health) expected.push_back(102);
        EXPECT_EQ(Ids(*gameData.BluePlayerData.boostSOList), expected);
        EXPECT_EQ(log.Count("Attack boost on"), attack ? 1u : 0u);
        EXPECT_EQ(log.Count("Health boost on"), health ? 1u : 0u);
        // Stage 5 is below 10, so the Orcs have no boosts of their own, and the player's
        // benedictions must not reach them.
        EXPECT_TRUE(Ids(*gameData.RedPlayerData.boostSOList).empty());
    }
}

TEST_F(GameDataTest, MissingCatalogueBoostsAreSkipped) {
    database.boostList = {Boost(4, EBoostType::DamageBoost, 0.1f)};
    eng::LogCapture log;
    gameData.InitGameData(24, 24, false, true, true);
    EXPECT_TRUE(gameData.RedPlayerData.boostSOList->empty()) << "no empty entries for boost 9";
    // Stage 24 asks for boost 9 twice, but its absence is logged once.
    EXPECT_EQ(log.Count("boost 9 is not in the catalogue"), 1u);
    EXPECT_EQ(Ids(*gameData.BluePlayerData.boostSOList), (std::vector<int>{4, 4}));
    EXPECT_EQ(log.Count("boost on"), 0u);
}

TEST_F(GameDataTest, TeamDataBySide) {
    gameData.InitGameData(12, 12, false, true, false);
    EXPECT_EQ(Ids(*gameData.GetTeamData(Team::Human).boostSOList), (std::vector<int>{4, 4, 101}));
    EXPECT_EQ(Ids(*gameData.GetTeamData(Team::Orc).boostSOList), (std::vector<int>{9}));
    // A side without a team gets absent lists, which differ from lists that are present but empty.
    const GameData::TeamData none = gameData.GetTeamData(Team::None);
    EXPECT_FALSE(none.units.has_value());
    EXPECT_FALSE(none.boostSOList.has_value());
}

TEST_F(GameDataTest, BattleBoostsWorkOnACopyOfTheStageRewards) {
    gameData.AfterGameSessionRewards = {{RewardType::Gem, 3}};
    gameData.InitGameData(10, 10, false, false, false);
    EXPECT_EQ(gameData.AfterGameSessionRewards.size(), 1u) << "left for the menu's reward flight";
    // Returns a reference to BattleRewards, so doubling the 230 gives 460 there while Rewards
    // keeps its 230.
    std::vector<RewardData>& battle = gameData.StartBattleRewards();
    battle[0].amount *= 2;
    EXPECT_EQ(gameData.BattleRewards[0].amount, 460);
    EXPECT_EQ(gameData.Rewards[0].amount, 230);
    EXPECT_EQ(gameData.StartBattleRewards()[0].amount, 230) << "a restarted battle starts from the base";
}

TEST_F(GameDataTest, GoldOfTheCurrentStageFollowsTheLastVictory) {
    // With no victory saved the stage counts as -1, and 30 + 20 x -1 is 10.
    EXPECT_EQ(GameData::GetGoldRewardFromCurrentStage(), GameConfig::GetGoldAmountFromStageId(-1));
    EXPECT_EQ(GameData::GetGoldRewardFromCurrentStage(), 10);
    saves.AddAdventureVictory(0, 3);
    EXPECT_EQ(GameData::GetGoldRewardFromCurrentStage(), 30);
    saves.AddAdventureVictory(12, 1);
    // Stage 4 is won after stage 12 but does not lower the result, so the highest stage won
    // decides and not the latest.
    saves.AddAdventureVictory(4, 2);
    // With the benediction's fifth added, 270 would become 324; this gold leaves it out.
    saves.SetBoostGoldStartDate(testing::TestTime());
    EXPECT_EQ(GameData::GetGoldRewardFromCurrentStage(), 270) << "stage 12, no benediction";
}

TEST_F(GameDataTest, MaxingAUnitCostsTheSumOfItsPrices) {
    saves.SetGold(1'000'000);
    int level = saves.GetEntityLevel(3);
    // Runs from level 1 until an upgrade is refused. The gold far exceeds the total of 81780, so
    // the loop ends at the level cap of 30 and not for lack of money.
    while (saves.UpgradeEntity(3, GameConfig::GetEntityGoldCost(level + 1)))
        level = saves.GetEntityLevel(3);
    EXPECT_EQ(level, 30);
    EXPECT_EQ(1'000'000 - saves.Gold(), 81780);
}

TEST(GameDataDefaults, EmptyUntilSetUpWithAbsentTeamLists) {
    eng::World world;
    GameData& gameData = world.Create("GameData").Add<GameData>();
    EXPECT_EQ(gameData.LevelId, 0);
    EXPECT_TRUE(gameData.Rewards.empty());
    EXPECT_FALSE(gameData.BluePlayerData.units.has_value());
    EXPECT_FALSE(gameData.RedPlayerData.boostSOList.has_value());
}

}  // namespace
}  // namespace selvane::keldwyn::core
