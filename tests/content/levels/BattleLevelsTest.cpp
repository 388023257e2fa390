#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Content.h"
#include "content/Simulation.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(KELDWYN_SOURCE_DIR) / "assets";

TEST(BattleLevels, TheShippedLevelsLoadWithLanesSpawnersAndAFork) {
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content) << (loaded.errors.empty() ? "" : loaded.errors.front());
    ASSERT_EQ(loaded.content->levels.size(), 4u);
    for (const content::LevelData& level : loaded.content->levels) {
        EXPECT_GE(level.spawners.size(), 2u) << level.id;
        EXPECT_GE(level.pathNodes.size(), 5u) << level.id;
        EXPECT_TRUE(level.waveSO) << level.id;
    }
}

TEST(BattleLevels, ASpawnerOffTheLanesIsRejectedWithAClearError) {
    const fs::path dir = fs::temp_directory_path() / "keldwyn_levels_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(kAssets / "data", dir / "data", fs::copy_options::recursive);
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "Level1.json")
        << R"({"id": 1, "waveSO": "Level1Waves", "defaultZoom": 1, "confiner": {"position": [0,0,0], "scale": [1,1,1]},
 "seasonMaterial": "m", "waterMaterial": "w", "ground": {"size": [20, 40]},
 "pathNodes": [{"name": "A", "position": [0, 0, 0]}],
 "spawners": [{"team": "Human", "position": [0, 0, 0], "health": 10, "damage": 1},
              {"team": "Orc", "position": [30, 0, 0], "health": 10, "damage": 1}]})";
    const content::ContentResult loaded = content::LoadContent(dir);
    EXPECT_FALSE(loaded.content);
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_NE(loaded.errors[0].find("spawners[1]: finds no lane node under it"), std::string::npos)
        << loaded.errors[0];
    fs::remove_all(dir);
}

TEST(BattleLevels, LevelOneIsLostWhenThePlayerSummonsNothing) {
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content);
    content::SimulationOptions options;
    options.stage = 1;
    options.seed = 7;
    options.speed = 2;
    options.maxSeconds = 400;
    const content::SimulationResult result = content::RunSimulation(loaded.content, options);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.state, "Defeat");
    EXPECT_NE(result.json.find("\"state\":\"Defeat\""), std::string::npos);
}

}  // namespace
