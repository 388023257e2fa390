/*
 * Pins down the JSON text of a save: what Save writes, what Save::FromJson accepts and what it
 * refuses. The writing tests compare against a reference text or read the text back and compare
 * again. The reading tests pass handwritten or edited texts and look at the SaveReadResult, which
 * gives a save when it tests true and an error with a kind and a message when it tests false.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "game/Scripts/Session/Save/Save.h"

namespace selvane::keldwyn::core {
namespace {

// The comparison is by exact text, so adding, renaming or moving a serialised member changes it.
// It has no systemLanguage, because an absent language is left out and not written as null.
constexpr std::string_view kFreshSave =
    R"({"PlayerData":{"player":{},"inventory":{"gem":0,"gold":0,"luckyTicket":0},)"
    R"("adventure":{"selectedDifficultyId":1,"stages":[]},"upgrades":{"entityUpgrades":[]},)"
    R"("evolve":{"lastSlotClaimed":0,"megaSlotClaimedList":[],"boosts":[]},)"
    R"("tuto":{"sumoningStep":false,"orcCrystalStep":false,"humanCrystalStep":false,"constructionStep":false,)"
    R"("upgradeStep":false,"structureDestroyedManaStep":false,"directionStep":false,)"
    R"("mountConstructionStep":false,"eliteOrc":false},"shop":{"lastFreeGemClaimed":0},)"
    R"("homeFeatures":{"boostGoldStartDate":0,"boostAttackStartDate":0,"boostHealthStartDate":0,)"
    R"("luckyWheelAdsCount":0,"luckyWheelAdsDate":0,"dailyQuestUpdateShortDate":0,"dailyQuests":[],)"
    R"("globalQuests":[],"dailyMissionClaimed":false},)"
    R"("dailyReward":{"dailyRewardShortDate":0,"days":0,"claimRewardIdList":[]}},)"
    R"("MetaData":{"playTimeSeconds":0.0,"playTime":"00:00:00","saveDate":"0001-01-01 00:00:00",)"
    R"("saveVersion":"0.0.0","saveId":0,"totalAds":0,"soldierKillCount":0,"battleDefeatCount":0,)"
    R"("battleCount":0,"dailyQuestCompletedCount":0,"eliteOrcKillCount":0,"orcKillCount":0,)"
    R"("soldierSummonedCount":0,"orcStructureDestroyedCount":0,"towerConstructionCount":0,)"
    R"("battleVictoryCount":0}})";

// Mixes in values that are easy to lose: negative amounts, a date of 9000000000000 that needs 64
// bits, repeated boosts, the largest int, and a language with UTF-8 bytes and quotes. The play
// time text agrees with the seconds: 90061 is one day, one hour, one minute and one second.
Save FilledSave() {
    Save s;
    PlayerData& p = s.PlayerData;
    p.inventory = {12, -40, 3};
    p.adventure.selectedDifficultyId = 2;
    p.adventure.stages = {{0, 3}, {1, 2}, {26, 1}};
    p.upgrades.entityUpgrades = {{3, 2}, {101, 30}};
    p.evolve.lastSlotClaimed = 4;
    p.evolve.megaSlotClaimedList = {7};
    p.evolve.boosts = {1, 1, 5};
    p.tuto.orcCrystalStep = true;
    p.tuto.eliteOrc = true;
    p.shop.lastFreeGemClaimed = 1700000000;
    p.homeFeatures.boostGoldStartDate = 1741944413;
    p.homeFeatures.boostAttackStartDate = -5;
    p.homeFeatures.boostHealthStartDate = 9000000000000LL;
    p.homeFeatures.luckyWheelAdsCount = 2;
    p.homeFeatures.globalQuests = {{4, 0, 3}, {9, 2, 1}};
    p.homeFeatures.dailyQuests = {{1, 1, 1}};
    p.homeFeatures.dailyMissionClaimed = true;
    p.dailyReward = {1741910400, 6, {1, 2, 3}};
    MetaData& m = s.MetaData;
    m.playTimeSeconds = 90061.4f;
    m.playTime = "1.01:01:01";
    m.saveDate = "2025-03-14T09:26:53.589Z";
    m.saveVersion = "1.4.2";
    m.saveId = 41;
    // The literal is split because a hex escape takes every hex digit after it, so the a of ais
    // would join the A7.
    m.systemLanguage =
        "Fran\xC3\xA7"
        "ais \"quoted\"";
    m.totalAds = 1;
    m.battleVictoryCount = 17;
    m.towerConstructionCount = 2147483647;
    return s;
}

TEST(SaveJson, FreshSaveIsCompactInDeclarationOrderWithoutLanguage) {
    EXPECT_EQ(Save().ToJson(), kFreshSave);
    EXPECT_FALSE(Save().MetaData.systemLanguage.has_value());
}

TEST(SaveJson, FilledSaveReadsBackToTheSameText) {
    const std::string text = FilledSave().ToJson();
    const SaveReadResult read = Save::FromJson(text);
    ASSERT_TRUE(read) << read.error.message;
    EXPECT_EQ(read.save->ToJson(), text);
    EXPECT_EQ(read.save->PlayerData.homeFeatures.boostHealthStartDate, 9000000000000LL);
    EXPECT_EQ(read.save->MetaData.systemLanguage, FilledSave().MetaData.systemLanguage);
}

TEST(SaveJson, FloatsReadBackToTheSameValue) {
    // These include the smallest positive float, the largest, and 16777217, which already rounds
    // to 16777216 as a float, so the comparison is against the rounded value.
    for (const float value : {0.1f, 59.9996f, 3599.9994f, 90061.4f, 864000.0f, 1e-45f, FLT_MAX, 16777217.0f,
                              123456.789f, 1.0f / 3.0f}) {
        Save s;
        s.MetaData.playTimeSeconds = value;
        const SaveReadResult read = Save::FromJson(s.ToJson());
        ASSERT_TRUE(read);
        EXPECT_EQ(read.save->MetaData.playTimeSeconds, value) << s.ToJson();
    }
    Save s;
    s.MetaData.playTimeSeconds = 59.9996f;
    // A float widened to double would print extra digits; the text must hold the short form that
    // still reads back to the same float.
    EXPECT_NE(s.ToJson().find(R"("playTimeSeconds":59.9996,)"), std::string::npos);
}

TEST(SaveJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const std::string text =
        R"({"PlayerData":{"inventory":{"gold":250,"diamonds":9},"extra":{"deep":[1,{"x":2}]},)"
        R"("adventure":{"stages":[{"id":3,"starCount":2,"time":1.5}]}},"MetaData":{"saveId":7},"Version":3})";
    const SaveReadResult read = Save::FromJson(text);
    ASSERT_TRUE(read) << read.error.message;
    const Save& s = *read.save;
    EXPECT_EQ(s.PlayerData.inventory.gold, 250);
    EXPECT_EQ(s.PlayerData.inventory.gem, 0);
    EXPECT_EQ(s.PlayerData.adventure.selectedDifficultyId, 1);
    ASSERT_EQ(s.PlayerData.adventure.stages.size(), 1u);
    EXPECT_EQ(s.PlayerData.adventure.stages[0].starCount, 2);
    EXPECT_EQ(s.MetaData.saveId, 7);
    EXPECT_EQ(s.MetaData.playTime, "00:00:00");
}

TEST(SaveJson, TextWithoutHomeFeaturesTakesTheRestAndDefaultsIt) {
    Save filled = FilledSave();
    std::string text = filled.ToJson();
    // homeFeatures is written right before dailyReward, so erasing up to that key also takes the
    // comma between them and leaves valid JSON.
    const auto from = text.find(R"("homeFeatures":)");
    const auto to = text.find(R"("dailyReward":)");
    text.erase(from, to - from);
    const SaveReadResult read = Save::FromJson(text);
    ASSERT_TRUE(read) << read.error.message;
    filled.PlayerData.homeFeatures = PlayerData::HomeFeatures{};
    EXPECT_EQ(read.save->ToJson(), filled.ToJson());
}

TEST(SaveJson, QuestDefaultsToLevelOneWhenItsLevelIsMissing) {
    const SaveReadResult read =
        Save::FromJson(R"({"PlayerData":{"homeFeatures":{"globalQuests":[{"id":5}]}}})");
    ASSERT_TRUE(read);
    // A quest's own default level is 1, not 0, and at() throws if the quest was not read at all.
    EXPECT_EQ(read.save->PlayerData.homeFeatures.globalQuests.at(0).level, 1);
}

TEST(SaveJson, TextsThatDoNotFitAreRejectedWithAReason) {
    struct Case {
        std::string text;
        std::string kind;
    };
    // JsonError means the text does not parse, SchemaError that it parses but a value does not fit
    // its member. 3000000000 passes the int limit of 2147483647, 18446744073709551615 passes the
    // signed 64-bit one, and 1e300 fits a double but not a float. The 200 nested arrays sit under
    // an unknown member and are still refused, so ignoring a member does not exempt its content
    // from parsing.
    const Case cases[] = {
        {"not json", "JsonError"},
        {R"({"PlayerData":{}} trailing)", "JsonError"},
        {"[1,2]", "SchemaError"},
        {R"({"PlayerData":[]})", "SchemaError"},
        {R"({"PlayerData":{"inventory":{"gold":"5"}}})", "SchemaError"},
        {R"({"PlayerData":{"inventory":{"gold":1.5}}})", "SchemaError"},
        {R"({"PlayerData":{"inventory":{"gold":3000000000}}})", "SchemaError"},
        {R"({"PlayerData":{"inventory":{"gold":-3000000000}}})", "SchemaError"},
        {R"({"PlayerData":{"homeFeatures":{"boostGoldStartDate":18446744073709551615}}})", "SchemaError"},
        {R"({"PlayerData":{"adventure":{"stages":{"id":1}}}})", "SchemaError"},
        {R"({"PlayerData":{"adventure":{"stages":[{"id":1},3]}}})", "SchemaError"},
        {R"({"PlayerData":{"evolve":{"boosts":[1,"2"]}}})", "SchemaError"},
        {R"({"PlayerData":{"tuto":{"eliteOrc":1}}})", "SchemaError"},
        {R"({"MetaData":{"playTimeSeconds":"1"}})", "SchemaError"},
        {R"({"MetaData":{"playTimeSeconds":1e300}})", "SchemaError"},
        {R"({"MetaData":{"systemLanguage":5}})", "SchemaError"},
        {R"({"PlayerData":{"x":)" + std::string(200, '[') + std::string(200, ']') + "}}", "JsonError"},
        {"{\"MetaData\":{\"playTime\":\"\xFF\"}}", "JsonError"},
    };
    for (const Case& c : cases) {
        const SaveReadResult read = Save::FromJson(c.text);
        EXPECT_FALSE(read) << c.text;
        EXPECT_EQ(read.error.kind, c.kind) << c.text;
        EXPECT_FALSE(read.error.message.empty());
    }
    // The message names the path of the member, so a refused save can be traced to the value at
    // fault.
    EXPECT_NE(
        Save::FromJson(R"({"PlayerData":{"inventory":{"gold":"5"}}})").error.message.find("inventory.gold"),
        std::string::npos);
}

TEST(SaveJson, NullLanguageReadsAsAbsent) {
    // Null stands for an absent optional, whereas the 5 in the cases above is refused.
    const SaveReadResult read = Save::FromJson(R"({"MetaData":{"systemLanguage":null}})");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.save->MetaData.systemLanguage.has_value());
}

TEST(SaveJson, TutoResetClearsEveryFlag) {
    PlayerData::Tuto tuto;
    tuto.sumoningStep = tuto.directionStep = tuto.eliteOrc = true;
    tuto.Reset();
    Save s;
    s.PlayerData.tuto = tuto;
    // The text holds every flag, so one that Reset left set would show up as true.
    EXPECT_EQ(s.ToJson(), Save().ToJson());
}

}  // namespace
}  // namespace selvane::keldwyn::core
