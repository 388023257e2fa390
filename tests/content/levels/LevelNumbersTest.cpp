/*
 * Loads whole content folders and checks how unusable level numbers and stage numbers are
 * reported. The first test rebuilds a temporary copy of the minimal fixture for each case, changes
 * one field of its level and expects loading to fail with a single message. The second loads the
 * fixture as it is and asks StageProblem about stages inside and outside the adventure. The
 * fixture folder itself is only read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "content/Content.h"
#include "content/levels/Levels.h"
#include "engine/platform/Json.h"

namespace {

namespace fs = std::filesystem;

const fs::path kMinimal = fs::path(KELDWYN_SOURCE_DIR) / "tests/content/fixtures/minimal";

// The minimal fixture's level, edited, refused with one error naming the field and its range.
TEST(LevelNumbers, ANumberNoBattleCanUseIsRefusedWithItsRange) {
    // The edit changes the parsed level in place, and expected is the start of the message that
    // follows "Level1.json: ".
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"negative level id", [](eng::Json& j) { j["id"] = -1; }, "id: must be 0 to"},
        {"no zoom", [](eng::Json& j) { j["defaultZoom"] = 0; }, "defaultZoom: must be above 0"},
        {"a flat confiner",
         [](eng::Json& j) {
             j["confiner"]["scale"] = {2, 0, 2};
         },
         "confiner.scale: needs three sizes above 0"},
        {"a spawner without health", [](eng::Json& j) { j["spawners"][1]["health"] = 0; },
         "spawners[1].health: must be 1 to 1000000, got 0"},
        {"a position beyond any number",
         [](eng::Json& j) {
             // 1e300 is a valid JSON number and fits a double, but lies far above the largest
             // float, about 3.4e38.
             j["spawners"][0]["position"] = {0, 1e300, 0};
         },
         "spawners[0].position: number out of range"},
        {"a vector of two",
         [](eng::Json& j) {
             j["spawners"][0]["position"] = {0, 0};
         },
         "spawners[0].position: expected an array of three numbers"},
        // 10,000 x 10,000 cells of 0.2 units would need gigabytes of voxels: no navigation mesh.
        {"a ground too large to walk on",
         [](eng::Json& j) {
             j["ground"]["size"] = {2000, 2000};
         },
         "ground.size: too large for a navigation mesh: 10000 x 10000 cells of 0.2 units"},
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("keldwyn_level_numbers_" + std::to_string(getpid()));
    std::ifstream in(kMinimal / "levels/Level1.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder: fs::copy with its default options throws when a
        // target file already exists, so the data left by the previous case has to go first.
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        fs::copy(kMinimal / "data", dir / "data");
        // Parsed afresh from the text for each case, so that edits do not pile up and the single
        // error below belongs to this case alone.
        eng::Json level = *eng::ParseJson(text).value;
        c.edit(level);
        // The stream is a temporary, closed and flushed at the end of this statement, so
        // LoadContent reads the complete file.
        std::ofstream(dir / "levels/Level1.json") << level.dump();
        const content::ContentResult loaded = content::LoadContent(dir);
        EXPECT_FALSE(loaded.content);
        ASSERT_EQ(loaded.errors.size(), 1u) << (loaded.errors.empty() ? "" : loaded.errors[0]);
        EXPECT_NE(loaded.errors[0].find("Level1.json: " + std::string(c.expected)), std::string::npos)
            << loaded.errors[0];
    }
    fs::remove_all(dir);
}

TEST(StagesOfTheAdventure, AStageOutsideTheAdventureOrWithoutItsLevelIsNamedWithItsLevel) {
    const content::ContentResult loaded = content::LoadContent(kMinimal);  // only level 1
    ASSERT_TRUE(loaded.content);
    // Stages 1, 26, 76 and 101 all lead to level 1, being multiples of 25 apart. Stage 101 is
    // still refused although its level exists, so the limits of the adventure count separately
    // from the existence of the level.
    const struct {
        int stage;
        const char* problem;  // empty: playable
    } cases[] = {
        {1, ""},
        {26, ""},
        {76, ""},
        {0, "stage 0 plays level 0, which does not exist"},
        {2, "stage 2 plays level 2, which does not exist"},
        {101, "stage 101 (level 1) is outside the adventure, stages 0 to 100"},
        {-1, "stage -1 (level 0) is outside the adventure, stages 0 to 100"},
    };
    for (const auto& c : cases) {
        // No value means the stage is playable. It is turned into an empty text here to match the
        // table.
        const auto problem = content::StageProblem(*loaded.content, c.stage);
        EXPECT_EQ(problem.value_or(""), c.problem) << "stage " << c.stage;
    }
}

}  // namespace
