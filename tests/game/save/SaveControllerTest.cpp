/*
 * Drives a SaveController inside a world and checks what its operations answer, what they change
 * in the local save, and what reaches the preferences store or the cloud. Many tests replace the
 * whole save or call a few operations, then read the result through the getters or the raw
 * PlayerData. Changes stay in memory until a save is asked for, and creating a controller loads
 * what the store holds, so the loading tests fill the store first. The last tests add a cloud
 * manager, which receives the JSON of a save and can send a fetched one back.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <limits>

#include "engine/platform/Json.h"
#include "game/Scripts/Session/SessionManager.h"
#include "tests/game/save/SaveWorld.h"

namespace selvane::keldwyn::core {
namespace {

using namespace std::chrono_literals;
using testing::SaveWorld;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Gives each test its own world and one controller. Members are initialised in declaration order,
// so env must stay above saves, which is made from it.
class SaveControllerTest : public ::testing::Test {
protected:
    SaveWorld env;
    SaveController& saves = env.AddController();
};

// An entity without an entry reads as level 1 while GetEntityData answers null, so callers must
// check that pointer.
TEST_F(SaveControllerTest, FreshSaveAnswersItsDefaults) {
    EXPECT_EQ(SaveController::Instance(), &saves);
    EXPECT_EQ(saves.GetEntityLevel(3), 1);
    EXPECT_EQ(saves.GetEntityData(3), nullptr);
    EXPECT_EQ(saves.GetLastAdventureStageId(), -1);
    EXPECT_EQ(saves.MaxAdventureStageId(), 0);
    EXPECT_EQ(saves.UnitLevelMax(), 1);
    EXPECT_EQ(saves.UnitLevelMaxCount(), 0);
    EXPECT_EQ(saves.AdventureSelectedDifficulty(), 1);
    EXPECT_EQ(saves.GetAdventureStageById(0), nullptr);
    EXPECT_EQ(saves.GetGlobalQuest(1), nullptr);
    EXPECT_FALSE(env.preferences.HasKey(SaveManager::SaveKey)) << "loading writes nothing";
}

TEST_F(SaveControllerTest, UpgradeEntityChargesOnlyBelowTheCap) {
    struct Case {
        const char* name;
        std::optional<int> storedLevel;
        int gold, cost;
        bool upgraded;
        int goldAfter, levelAfter;
    };
    // An absent entry counts as level 1, so the first upgrade stores 2. Two rows start from a
    // stored 31: with 100000 gold the refused upgrade still lowers the entry to 30, while with 0
    // gold it is refused and the 31 stays. In the last row, subtracting -10 from the largest int
    // would overflow, so the gold stays at that maximum.
    const Case cases[] = {
        {"exactly enough, first upgrade", std::nullopt, 20, 20, true, 0, 2},
        {"one short", std::nullopt, 19, 20, false, 19, 1},
        {"further level", 5, 500, 140, true, 360, 6},
        {"at the cap", 30, 100000, 8140, false, 100000, 30},
        {"stored above the cap", 31, 100000, 8140, false, 100000, 30},
        {"short and above the cap", 31, 0, 8140, false, 0, 31},
        {"negative price saturates", 4, kIntMax, -10, true, kIntMax, 5},
    };
    for (const Case& c : cases) {
        saves.SetLocalSave(testing::SaveWith([&](PlayerData& p) {
            if (c.storedLevel) p.upgrades.entityUpgrades.push_back({7, *c.storedLevel});
        }));
        saves.SetGold(c.gold);
        EXPECT_EQ(saves.UpgradeEntity(7, c.cost), c.upgraded) << c.name;
        EXPECT_EQ(saves.Gold(), c.goldAfter) << c.name;
        const auto* entry = saves.GetEntityData(7);
        EXPECT_EQ(entry ? entry->level : 1, c.levelAfter) << c.name;
    }
}

TEST_F(SaveControllerTest, LevelsReadAtMostTheCapAndRewriteIt) {
    saves.SetLocalSave(testing::SaveWith([](PlayerData& p) {
        p.upgrades.entityUpgrades = {{1, 31}, {2, 30}, {3, 12}, {100, 45}};
    }));
    // The maximum must be read first, because GetEntityLevel(1) below rewrites the stored 31 to
    // 30. The count of 3 covers the levels at or above the cap of 30, namely 31, 30 and 45, and
    // leaves out 12.
    EXPECT_EQ(saves.UnitLevelMax(), 45) << "not capped";
    EXPECT_EQ(saves.UnitLevelMaxCount(), 3);
    EXPECT_EQ(saves.GetEntityLevel(1), 30);
    EXPECT_EQ(saves.GetEntityData(1)->level, 30);
    EXPECT_EQ(saves.GetEntityLevel(3), 12);
}

TEST_F(SaveControllerTest, FirstVictorySelectsTheDifficultyOfTheNextStage) {
    // Difficulty 1 covers stages 1 to 25, difficulty 2 stages 26 to 50, and so on. Winning 24
    // leads to 25, still difficulty 1, while winning 25 leads to 26 and selects 2. After 100 the
    // next stage, 101, would fall in a fifth group, so the result stays at 4.
    const std::pair<int, int> cases[] = {{0, 1}, {24, 1}, {25, 2}, {49, 2}, {50, 3}, {75, 4}, {100, 4}};
    for (const auto& [stage, difficulty] : cases) {
        saves.SetLocalSave(Save());
        saves.AddAdventureVictory(stage, 3);
        EXPECT_EQ(saves.AdventureSelectedDifficulty(), difficulty) << stage;
        EXPECT_EQ(saves.PlayerData().adventure.selectedDifficultyId, difficulty) << stage;
    }
}

TEST_F(SaveControllerTest, LaterVictoriesKeepTheBestStarsAndAlwaysCount) {
    saves.AddAdventureVictory(3, 2);
    // A first victory on stage 3 selects difficulty 1, so choosing 3 by hand shows whether the
    // replay below selects again.
    saves.SetAdventureSelectedDifficulty(3);
    saves.AddAdventureVictory(3, 1);
    EXPECT_EQ(saves.GetAdventureStageById(3)->starCount, 2);
    EXPECT_EQ(saves.AdventureSelectedDifficulty(), 3) << "only a first victory moves the map";
    saves.AddAdventureVictory(3, 3);
    EXPECT_EQ(saves.GetAdventureStageById(3)->starCount, 3);
    saves.AddAdventureVictory(1, 1);
    EXPECT_EQ(saves.BattleVictoryCount(), 4);
    // Stage 1 was won last, but the highest id counts. The stars add up the best of each stage, 3
    // + 1 = 4, whereas the victory count of 4 includes the replays.
    EXPECT_EQ(saves.GetLastAdventureStageId(), 3);
    EXPECT_EQ(saves.AdventureStarCount(), 4);
    saves.SetBattleVictoryCount(kIntMax);
    saves.AddAdventureVictory(1, 1);
    EXPECT_EQ(saves.BattleVictoryCount(), kIntMax);
}

TEST_F(SaveControllerTest, SelectedDifficultyReadsWithinOneToFour) {
    const std::pair<int, int> stored[] = {{0, 1}, {-3, 1}, {kIntMin, 1}, {2, 2}, {4, 4}, {9, 4}};
    for (const auto& [value, read] : stored) {
        saves.SetLocalSave(
            testing::SaveWith([&](PlayerData& p) { p.adventure.selectedDifficultyId = value; }));
        EXPECT_EQ(saves.AdventureSelectedDifficulty(), read) << value;
    }
    saves.SetAdventureSelectedDifficulty(7);
    EXPECT_EQ(saves.PlayerData().adventure.selectedDifficultyId, 4);
}

TEST_F(SaveControllerTest, SlotsOfADifficultyAreItsTwentyFiveStagesInStoredOrder) {
    // The order of first victories is the stored order, which gives 25, 1, 13 for difficulty 1.
    // Stage 0 lies below the first range of 1 to 25 and is left out.
    for (const int id : {0, 25, 1, 26, 13, 50})
        saves.AddAdventureVictory(id, 1);
    std::vector<int> ids;
    for (const auto& s : saves.GetAdventureSlotsFromSelectedDifficulty(1))
        ids.push_back(s.id);
    EXPECT_EQ(ids, (std::vector<int>{25, 1, 13}));
    EXPECT_EQ(saves.GetAdventureSlotsFromSelectedDifficulty(2).size(), 2u) << "26 and 50";
    EXPECT_TRUE(saves.GetAdventureSlotsFromSelectedDifficulty(3).empty());
    EXPECT_TRUE(saves.GetAdventureSlotsFromSelectedDifficulty(kIntMax).empty());
}

TEST_F(SaveControllerTest, BoostSlotsAreClaimedOnceForTheirPriceAndInOrder) {
    // The arguments of a claim are slot, price and boost. From 100 gems, slot 1 takes 30 and
    // leaves 70, so a price of 71 fails and 40 then leaves 30. A refused claim costs nothing and
    // adds no boost, which is why 5 is missing from the list below.
    saves.SetGem(100);
    EXPECT_TRUE(saves.IsBoostSlotUnlocked(1));
    EXPECT_FALSE(saves.IsBoostSlotUnlocked(2));
    EXPECT_FALSE(saves.ClaimBoostSlot(2, 40, 4)) << "slot 1 comes first";
    EXPECT_TRUE(saves.ClaimBoostSlot(1, 30, 4));
    EXPECT_FALSE(saves.ClaimBoostSlot(1, 30, 4)) << "already claimed";
    EXPECT_FALSE(saves.ClaimBoostSlot(2, 71, 5)) << "too few gems";
    EXPECT_EQ(saves.Gem(), 70);
    EXPECT_TRUE(saves.ClaimBoostSlot(2, 40, 4));
    EXPECT_EQ(saves.Gem(), 30);
    EXPECT_TRUE(saves.IsBoostSlotClaimed(2));
    EXPECT_EQ(saves.GetBoosts(), (std::vector<int>{4, 4}));
    // This equals the last claimed slot, 2, and not the largest boost value, 4.
    EXPECT_EQ(saves.MaxEvolveBoostId(), 2);
}

// Each counter by id is the member its named pair reads and writes, stored under its own JSON name.
TEST_F(SaveControllerTest, CountersByIdAreTheNamedCountersAndSaturate) {
    using C = ELifetimeCounter;
    struct Case {
        C id;
        int (SaveController::*named)() const;
        const char* stored;
    };
    const Case cases[] = {
        {C::TotalAds, &SaveController::TotalAds, "totalAds"},
        {C::SoldierKillCount, &SaveController::SoldierKillCount, "soldierKillCount"},
        {C::BattleDefeatCount, &SaveController::BattleDefeatCount, "battleDefeatCount"},
        {C::BattleCount, &SaveController::BattleCount, "battleCount"},
        {C::DailyQuestCompletedCount, &SaveController::DailyQuestCompletedCount, "dailyQuestCompletedCount"},
        {C::EliteOrcKilledCount, &SaveController::EliteOrcKilledCount, "eliteOrcKillCount"},
        {C::OrcKilledCount, &SaveController::OrcKilledCount, "orcKillCount"},
        {C::SoldierSummonedCount, &SaveController::SoldierSummonedCount, "soldierSummonedCount"},
        {C::StructureKilledCount, &SaveController::StructureKilledCount, "orcStructureDestroyedCount"},
        {C::TowerConstructionCount, &SaveController::TowerConstructionCount, "towerConstructionCount"},
        {C::BattleVictoryCount, &SaveController::BattleVictoryCount, "battleVictoryCount"},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        // Each counter ends on its own value, 15 for the first and 25 for the eleventh, so an id
        // wired to another counter's member shows up.
        saves.SetCounter(c.id, 10 + i);
        saves.AddToCounter(c.id, 5);
        EXPECT_EQ((saves.*c.named)(), 15 + i) << c.stored;
        const eng::Json stored = *eng::ParseJson(saves.LocalSave().ToJson()).value;
        EXPECT_EQ(stored["MetaData"][c.stored], 15 + i) << c.stored;
    }
    saves.AddToCounter(C::OrcKilledCount, kIntMax);
    EXPECT_EQ(saves.OrcKilledCount(), kIntMax);
    // The counter holds the largest int here, so adding the smallest gives -1; only the second
    // addition passes the lower bound and saturates.
    saves.AddToCounter(C::OrcKilledCount, kIntMin);
    saves.AddToCounter(C::OrcKilledCount, kIntMin);
    EXPECT_EQ(saves.Counter(C::OrcKilledCount), kIntMin);
}

TEST_F(SaveControllerTest, BenedictionLastsThirtyMinutesOfTheGameClock) {
    const eng::UtcTime start = testing::TestTime();  // .589 of a second, cut when stored
    const eng::UtcTime stored = std::chrono::floor<std::chrono::seconds>(start);
    EXPECT_FALSE(saves.HasGoldBoost(start)) << "a default start is never active";
    // The stored start loses its .589 s, so the thirty minutes run from the whole second. The end
    // is exclusive: the boost is active one millisecond before it and over exactly on it.
    saves.SetBoostGoldStartDate(start);
    saves.SetBoostHealthStartDate(start + 1h);
    EXPECT_EQ(saves.BoostGoldStartDate(), stored);
    EXPECT_TRUE(saves.HasGoldBoost(stored + 30min - 1ms));
    EXPECT_FALSE(saves.HasGoldBoost(stored + 30min));
    EXPECT_FALSE(saves.HasAttackBoost(start));
    EXPECT_TRUE(saves.HasHealthBoost(start + 1h + 29min));
    saves.SetLocalSave(testing::SaveWith([](PlayerData& p) {
        p.homeFeatures.boostAttackStartDate = std::numeric_limits<std::int64_t>::max();
    }));
    EXPECT_FALSE(saves.HasAttackBoost(start)) << "a start ahead of the game clock has not started";
}

TEST_F(SaveControllerTest, BenedictionsReadTheSessionClock) {
    // Stored as 08:56:54, so it ends at 09:26:54.000, 0.411 s after the test's 09:26:53.589.
    saves.SetBoostAttackStartDate(testing::TestTime() - 29min - 59s);
    EXPECT_TRUE(saves.HasAttackBoost()) << "before the session exists: the device time it starts from";
    env.world.Create("Session").Add<SessionManager>();
    env.clock->Advance(2h);  // the device clock moves; the game clock does not follow it
    // Game time moves from 09:26:53.589 to 09:26:53.839, still before the end. The second step
    // reaches 09:26:54.089 and ends the boost. Had the two-hour jump counted, it would already be
    // over after the first step.
    env.world.Step(0.25f);
    EXPECT_TRUE(saves.HasAttackBoost());
    env.world.Step(0.25f);
    EXPECT_FALSE(saves.HasAttackBoost());
    EXPECT_FALSE(saves.HasGoldBoost());
    EXPECT_FALSE(saves.HasHealthBoost());
}

TEST_F(SaveControllerTest, DailyRewardKeepsEachDayOnceAndTheDateAtMidnight) {
    saves.AddClaimedDailyReward(3);
    saves.AddClaimedDailyReward(3);
    saves.AddClaimedDailyReward(1);
    EXPECT_EQ(saves.PlayerData().dailyReward.claimRewardIdList, (std::vector<int>{3, 1}));
    EXPECT_TRUE(saves.IsDailyRewardClaimed(1));
    EXPECT_FALSE(saves.IsDailyRewardClaimed(2));
    saves.SetDailyRewardShortDate(testing::TestTime());
    // 1741910400 is midnight UTC, 34013 seconds before the test time of 09:26:53.
    EXPECT_EQ(saves.PlayerData().dailyReward.dailyRewardShortDate, 1741910400);
    EXPECT_EQ(saves.DailyRewardShortDate(), eng::FromUnixSeconds(1741910400));
}

TEST_F(SaveControllerTest, QuestLevelsGrowOrStartAboveOne) {
    // A quest without an entry starts from level 1, so adding 2 stores 3. The same sum for quest 6
    // is 1 plus the largest int and saturates.
    saves.UpgradeGlobalQuestLevel(5, 2);
    EXPECT_EQ(saves.GetGlobalQuest(5)->level, 3);
    EXPECT_EQ(saves.GetGlobalQuest(5)->startAmount, 0);
    saves.UpgradeGlobalQuestLevel(5, 1);
    EXPECT_EQ(saves.GetGlobalQuest(5)->level, 4);
    saves.UpgradeGlobalQuestLevel(6, kIntMax);
    EXPECT_EQ(saves.GetGlobalQuest(6)->level, kIntMax);
}

TEST_F(SaveControllerTest, CurrenciesTakeAnyAmountAndSaturate) {
    saves.AddGold(-50);
    saves.AddGem(0);
    saves.AddLuckyTicket(kIntMax);
    saves.AddLuckyTicket(1);
    EXPECT_EQ(saves.Gold(), -50);
    EXPECT_EQ(saves.Gem(), 0);
    EXPECT_EQ(saves.LuckyTicket(), kIntMax);
    saves.SetGold(kIntMin + 1);
    saves.AddGold(-2);
    EXPECT_EQ(saves.Gold(), kIntMin);
}

TEST_F(SaveControllerTest, OperationsPersistOnlyWhenAskedAndTellEveryListener) {
    int raised = 0, second = 0;
    saves.OnSaveTriggered.Add([&] { ++raised; });
    saves.OnSaveTriggered.Add([&] { ++second; });
    // Invoke raises the event without writing, Save(false) writes without raising it, and
    // SaveAndInvoke does both. Two of these calls write, so saveId ends at 2.
    saves.AddGold(75);
    saves.Invoke();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(env.preferences.HasKey(SaveManager::SaveKey));
    saves.Save(false);
    EXPECT_EQ(raised, 1);
    saves.SaveAndInvoke(false);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(saves.MetaData().saveId, 2);
    EXPECT_EQ(SaveManager::LoadGame(env.Storage()).PlayerData.inventory.gold, 75);
}

TEST_F(SaveControllerTest, ClearSavesAFreshSaveAndTells) {
    int raised = 0;
    saves.OnSaveTriggered.Add([&] { ++raised; });
    saves.AddGem(9);
    // This save takes the id to 1. After Clear it is 1 again, and not 2, because the fresh save
    // begins at 0 and is saved once.
    saves.Save(false);
    saves.Clear();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(saves.Gem(), 0);
    EXPECT_EQ(saves.MetaData().saveId, 1) << "the fresh save starts counting again";
    EXPECT_EQ(SaveManager::LoadGame(env.Storage()).PlayerData.inventory.gem, 0);
}

TEST_F(SaveControllerTest, PlayTimeCountsScaledFrameTime) {
    // The time scale applies to each step: 0.25 + 0.25 at scale 1, nothing at 0, and 0.1 * 2 = 0.2
    // give 0.7 seconds.
    env.world.Step(0.25f);
    env.world.Step(0.25f);
    env.world.SetTimeScale(0);
    env.world.Step(0.25f);
    env.world.SetTimeScale(2);
    env.world.Step(0.1f);
    EXPECT_FLOAT_EQ(saves.PlayTime(), 0.7f);
}

TEST_F(SaveControllerTest, DuplicateRemovesItselfAndLeavesTheFirst) {
    saves.AddGold(5);
    SaveController& duplicate = env.AddController();
    // The reference turns false once its object is gone. It is taken before the step, because
    // duplicate dangles afterwards.
    const eng::Ref<SaveController> ref(&duplicate);
    env.world.Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SaveController::Instance(), &saves);
    EXPECT_EQ(saves.Gold(), 5);
}

TEST(SaveControllerLoad, CreationLoadsTheStoredSave) {
    SaveWorld env;
    Save stored;
    stored.PlayerData.inventory.gold = 640;
    stored.PlayerData.adventure.stages = {{0, 3}, {1, 1}};
    env.Store(stored);
    SaveController& saves = env.AddController();
    EXPECT_EQ(saves.Gold(), 640);
    EXPECT_EQ(saves.GetLastAdventureStageId(), 1);
    EXPECT_EQ(saves.MetaData().saveId, 1);
}

TEST(SaveControllerLoad, UnreadableStoreStartsFreshAndKeepsTheOldText) {
    SaveWorld env;
    env.preferences.SetString(SaveManager::SaveKey, "garbage");
    eng::LogCapture log;
    SaveController& saves = env.AddController();
    EXPECT_EQ(log.Count("Failed to load save: "), 1u);
    EXPECT_EQ(saves.LocalSave().ToJson(), Save().ToJson());
    saves.Save(false);
    // The unreadable text ends up under its own key, so the fresh save written to SaveKey does not
    // destroy it.
    EXPECT_EQ(env.preferences.GetString(SaveManager::UnreadableSaveKey), "garbage");
    EXPECT_EQ(SaveManager::LoadGame(env.Storage()).MetaData.saveId, 1);
}

TEST(SaveControllerLoad, WithoutAStoreTheSaveLivesInMemory) {
    // Only the key is provided, no preferences. Saving still raises saveId, and the lack of a
    // store is logged once over creation and save together.
    eng::World world;
    world.Provide(std::make_unique<SaveKeyOverride>(SaveKeyOverride{std::string(testing::kTestKey)}));
    eng::LogCapture log;
    SaveController& saves = world.Create("s").Add<SaveController>();
    saves.AddGold(3);
    saves.Save(false);
    EXPECT_EQ(log.Count("no preferences store"), 1u);
    EXPECT_EQ(saves.MetaData().saveId, 1);
}

TEST(SaveControllerFile, OperationsSurviveARestartOnARealFile) {
    const auto path =
        std::filesystem::temp_directory_path() / ("keldwyn-controller-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        SaveWorld env(std::make_unique<eng::SqlitePreferences>(path.string()));
        SaveController& saves = env.AddController();
        saves.AddGold(500);
        ASSERT_TRUE(saves.UpgradeEntity(2, 20));
        saves.AddAdventureVictory(1, 3);
        saves.Tutorial().sumoningStep = true;
        saves.SaveAndInvoke(false);
    }
    {
        // The first world has gone out of scope and its store with it, so these values come from
        // the file: 500 - 20 = 480 gold and level 2.
        SaveWorld env(std::make_unique<eng::SqlitePreferences>(path.string()));
        SaveController& saves = env.AddController();
        EXPECT_EQ(saves.Gold(), 480);
        EXPECT_EQ(saves.GetEntityLevel(2), 2);
        EXPECT_EQ(saves.GetAdventureStageById(1)->starCount, 3);
        EXPECT_TRUE(saves.Tutorial().sumoningStep);
        EXPECT_EQ(saves.MetaData().systemLanguage, "English");
    }
    std::filesystem::remove(path);
}

class CloudHandOver : public ::testing::Test {
protected:
    SaveWorld env;
    cloud::CloudManager& cloudManager = env.AddCloud();
    SaveController& saves = env.AddController();
    void SetUp() override { env.world.Step(0.016f); }  // the controller subscribes before its first frame
};

TEST_F(CloudHandOver, EverySaveHandsThePlainJsonOver) {
    saves.AddGold(12);
    saves.Save(false);
    // Save leaves its JSON pending with the manager whether it is passed false or true; with true
    // it also sets the cloud save time to CloudSaveDuration. ClearCacheSave drops the text and
    // resets the time.
    EXPECT_EQ(cloudManager.PendingSave(), saves.LocalSave().ToJson());
    EXPECT_EQ(cloudManager.CurrentCloudSaveTime(), 0.0f);
    saves.Save(true);
    EXPECT_EQ(cloudManager.CurrentCloudSaveTime(), cloud::CloudManager::CloudSaveDuration);
    cloudManager.ClearCacheSave();
    EXPECT_TRUE(cloudManager.PendingSave().empty());
    EXPECT_EQ(cloudManager.CurrentCloudSaveTime(), 0.0f);
}

TEST_F(CloudHandOver, FetchedSaveReplacesOnlyWithAGreaterSaveId) {
    saves.AddGold(1000);
    saves.Save(false);
    saves.Save(false);
    ASSERT_EQ(saves.MetaData().saveId, 2);
    int raised = 0;
    saves.OnSaveTriggered.Add([&] { ++raised; });

    Save equal;
    equal.MetaData.saveId = 2;
    equal.PlayerData.inventory.gold = 1;
    eng::LogCapture log;
    cloudManager.OnSaveFetchedEvent.Invoke(equal);
    EXPECT_EQ(saves.Gold(), 1000);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log.Count("SaveController received cloud save."), 1u);
    EXPECT_EQ(log.Count("Cloud save ignored"), 1u);

    Save newer;
    newer.MetaData.saveId = 3;
    newer.PlayerData.inventory.gold = 7;  // less progress, still adopted
    cloudManager.OnSaveFetchedEvent.Invoke(newer);
    EXPECT_EQ(saves.Gold(), 7);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.Count("Apply cloud save done: 3"), 1u);
    // The earlier local saves have already left text pending, so it need not be empty; it only
    // must not be the adopted save.
    EXPECT_TRUE(cloudManager.PendingSave().empty() || cloudManager.PendingSave() != newer.ToJson())
        << "an adopted save is not uploaded because of the adoption";
    // Counting goes on from 3 to 4. Continuing from the local 2 would give 3, the id the cloud
    // save already has.
    saves.Save(false);
    EXPECT_EQ(saves.MetaData().saveId, 4) << "the next save continues from the cloud's id";
}

}  // namespace
}  // namespace selvane::keldwyn::core
