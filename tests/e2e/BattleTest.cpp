#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "content/Content.h"
#include "content/Simulation.h"
#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Modules/EntityMovableModule.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace {

namespace core = selvane::keldwyn::core;

const std::shared_ptr<const content::GameContent>& ShippedContent() {
    static const auto content =
        content::LoadContent(std::filesystem::path(KELDWYN_SOURCE_DIR) / "assets").content;
    return content;
}

struct BattleCase {
    const char* name;
    int stage;
    std::optional<int> summonId;
    const char* expectedState;
    float halfWidth;  // of the level's ground, x and z
    float halfLength;
    int waveSoldiers = 13;  // every one dies in a victory
    std::vector<content::TowerOrder> towerOrders = {};
    content::Player player = content::Player::Scripted;
    int speed = 1;             // the match's speed level, as keldwyn-sim --speed
    int maxFrames = 300 * 30;  // of 1/30 s
};

// Whole battles of the shipped data, as keldwyn-sim plays them. The bound is in frames of 1/30 s,
// so a battle that neither side can finish fails instead of running on.
class WholeBattle : public testing::TestWithParam<BattleCase> {};

TEST_P(WholeBattle, EndsAsDesignedWithinItsFrames) {
    const BattleCase& c = GetParam();
    ASSERT_NE(ShippedContent(), nullptr);
    const int kMaxFrames = c.maxFrames;
    content::SimulationOptions options;
    options.stage = c.stage;
    options.seed = 1;
    options.summonId = c.summonId;
    options.every = 2;
    options.speed = c.speed;
    options.maxSeconds = static_cast<float>(kMaxFrames * c.speed) * options.frameDelta;
    options.towerOrders = c.towerOrders;
    options.player = c.player;

    int frames = 0;
    int misplaced = 0;
    int extraMovers = 0;
    options.onFrame = [&](eng::World&) {
        ++frames;
        const GameManager* manager = GameManager::Instance();
        if (!manager) return;
        for (const core::PlayerManager* side :
             {static_cast<const core::PlayerManager*>(manager->HumanPlayer()),
              static_cast<const core::PlayerManager*>(manager->OrcPlayer())}) {
            for (const auto& soldier : side->GetSoldiers()) {
                if (!soldier) continue;
                const glm::vec3 p = soldier->Owner().Position();
                // Every soldier stays on the level's ground.
                if (!std::isfinite(p.x) || !std::isfinite(p.z) || std::abs(p.x) > c.halfWidth ||
                    std::abs(p.z) > c.halfLength)
                    ++misplaced;
                if (soldier->Owner().GetAll<core::EntityMovableModule>().size() != 1) ++extraMovers;
            }
        }
    };
    const content::SimulationResult result = content::RunSimulation(ShippedContent(), options);

    EXPECT_TRUE(result.ended) << result.json;
    EXPECT_LT(frames, kMaxFrames);
    EXPECT_EQ(result.state, c.expectedState) << result.json;
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(extraMovers, 0);
    const eng::Json report = eng::Json::parse(result.json);
    const auto& counters = report.at("counters");
    if (result.state == std::string("Victory")) {
        // Won by beating the waves: every wave soldier died, and the player lost some too.
        EXPECT_EQ(counters.at("OrcKill").get<int>(), c.waveSoldiers);
        EXPECT_GT(counters.at("HumanKill").get<int>(), 0) << "a fair fight, not a walkover";
        EXPECT_GE(result.victoryStars, 1);
    }
    if (c.player == content::Player::Scripted) {
        if (!c.summonId) {
            EXPECT_EQ(counters.at("HumanSummoned").get<int>(), 0);
        }
        // Every tower order was carried out, through the points and towers themselves.
        EXPECT_EQ(report.at("towers").at("built").get<int>() + report.at("towers").at("upgraded").get<int>(),
                  static_cast<int>(c.towerOrders.size()));
    } else {
        // The basic player summons and builds on its own.
        EXPECT_GT(counters.at("HumanSummoned").get<int>(), 0);
        EXPECT_GT(report.at("towers").at("built").get<int>(), 0);
    }
    EXPECT_EQ(counters.at("TowerConstructionCount").get<int>(), report.at("towers").at("built").get<int>());

    // It ends on the result page's claim: the rewards it granted, and the save holding them.
    ASSERT_TRUE(report.at("claimed").get<bool>()) << result.json;
    const int stageGold = core::GameConfig::GetGoldAmountFromStageId(c.stage);
    int gold = 0;
    for (const auto& reward : report.at("rewards"))
        if (reward.at("type") == "Gold") gold += reward.at("amount").get<int>();
    EXPECT_EQ(report.at("currencies").at("gold").get<int>(), gold);
    if (result.state == std::string("Victory")) {
        EXPECT_EQ(report.at("rewards").at(0).at("type"), "Gold");
        EXPECT_EQ(gold, stageGold);
        EXPECT_EQ(report.at("currencies").at("gem").get<int>(), 5 * result.victoryStars) << "a first win";
    } else {
        EXPECT_LT(gold, stageGold) << "a share by the Orcs killed";
        EXPECT_EQ(gold > 0, counters.at("OrcKill").get<int>() > 0);
    }
}

using Order = content::TowerOrder;
// Level 2 against archers summoned every 2 s: lost alone; won with an archer tower and a barracks
// on the points by the lane, and a cannon once the first waves are through.
const std::vector<Order> kLevelTwoTowers{
    {Order::Kind::Build, 4, 100, 0}, {Order::Kind::Build, 3, 103, 0}, {Order::Kind::Build, 2, 101, 60}};

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, WholeBattle,
    testing::Values(BattleCase{"LevelOneArchersWin", 1, 1, "Victory", 25, 50},
                    BattleCase{"LevelOneKnightsWin", 1, 3, "Victory", 25, 50},
                    BattleCase{"LevelOneWithoutSummonsIsLost", 1, std::nullopt, "Defeat", 25, 50},
                    BattleCase{"LevelTwoArchersAloneLose", 2, 1, "Defeat", 30, 50},
                    BattleCase{"LevelTwoArchersWithTowersWin", 2, 1, "Victory", 30, 50, 8, kLevelTwoTowers},
                    BattleCase{"LevelThreeArchersWin", 3, 1, "Victory", 30, 60, 7},
                    // Four lanes to two Orc keeps, as the curve's table plays it: won at about 6:30.
                    BattleCase{"LevelTwentyFourWonByTheBasicPlayer",
                               24,
                               std::nullopt,
                               "Victory",
                               55,
                               100,
                               32,
                               {},
                               content::Player::Basic,
                               2,
                               9000}),
    [](const testing::TestParamInfo<BattleCase>& info) { return std::string(info.param.name); });

}  // namespace
