/*
 * Loads the shipped levels and small faulty ones and checks them at each stage: the loader's
 * verdict, the level template built into a world, the running battle, the camera's opening view
 * and whole simulated games. Each test loads its own content and builds its own world, battle or
 * simulation, so the asset path is all they share. The faulty levels go into temporary folders
 * beside a copy of the shipped data, so a rejection comes from the level file alone. The later
 * tests take the loaded level data as the expected values and compare the built objects with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/Content.h"
#include "content/Simulation.h"
#include "content/interface/BattlePage.h"
#include "content/levels/Battlefield.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Game/Entities/Towers/Logic/BarracksTower.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"
#include "tests/support/Frames.h"

namespace {

namespace fs = std::filesystem;

// The tests only read from this folder; the altered levels are written under the system's
// temporary folder.
const fs::path kAssets = fs::path(KELDWYN_SOURCE_DIR) / "assets";

TEST(BattleLevels, TheShippedLevelsLoadWithLanesSpawnersAndAFork) {
    const content::ContentResult loaded = content::LoadContent(kAssets);
    // The message looks at errors.empty() first, because front() on an empty vector is undefined
    // behaviour.
    ASSERT_TRUE(loaded.content) << (loaded.errors.empty() ? "" : loaded.errors.front());
    // An exact count, so adding or removing a level file means changing it here as well as kLevels
    // in the adventure test.
    ASSERT_EQ(loaded.content->levels.size(), 26u);
    for (const content::LevelData& level : loaded.content->levels) {
        // These are EXPECTs, so one poor level does not hide the results of the others; the id in
        // the message tells which one failed.
        EXPECT_GE(level.spawners.size(), 2u) << level.id;
        EXPECT_GE(level.pathNodes.size(), 5u) << level.id;
        EXPECT_TRUE(level.waveSO) << level.id;
    }
}

// Each case changes one piece of text in the real Level1.json and loads the result, so the error
// must come from that change.
TEST(BattleLevels, AnUnknownSeasonMaterialOrABadPoolIsRejectedWithAClearError) {
    // The name differs from the next test's folder, so the two tests do not delete each other's
    // files if they run at the same time.
    const fs::path dir = fs::temp_directory_path() / "keldwyn_levels_material_test";
    // Stream buffer iterators keep spaces and line breaks, which formatted reading with >> would
    // drop; the second case searches for text that contains both.
    const std::string level1 = [] {
        std::ifstream in(kAssets / "levels" / "Level1.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        std::string from, to, error;
    };
    // The searched text must match the level file exactly, indentation included. The second case
    // turns the pair 12, 18 into 12, 0 and expects the first pool to be named in the error.
    // Reformatting Level1.json therefore calls for an update here.
    const Case cases[] = {
        {"Materials/Season/Spring", "Materials/Season/Monsoon", "seasonMaterial: no material named"},
        {"     12,\n     18", "     12,\n     0", "ground.water[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Clears what an earlier case or an aborted run left behind: a failed ASSERT returns
        // before the removal at the end of the test.
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        fs::copy(kAssets / "data", dir / "data");
        std::string text = level1;
        // Only the first occurrence is replaced. The ASSERT below stops a case whose text is no
        // longer in the file, which would otherwise load an unchanged level.
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadContent reads the file.
        std::ofstream(dir / "levels" / "Level1.json") << text;
        const content::ContentResult loaded = content::LoadContent(dir);
        EXPECT_FALSE(loaded.content);
        ASSERT_FALSE(loaded.errors.empty());
        // The first error must name both the file and the field; the number of errors is left open
        // here, unlike in the next test.
        EXPECT_NE(loaded.errors.front().find("Level1.json"), std::string::npos) << loaded.errors.front();
        EXPECT_NE(loaded.errors.front().find(c.error), std::string::npos) << loaded.errors.front();
    }
    fs::remove_all(dir);
}

// Three small levels are written in turn over the same Level1.json, each with a different mistake,
// and the exact number of errors is checked to show that one mistake does not set off unrelated
// messages.
TEST(BattleLevels, ASpawnerOffTheLanesOrABadConstructionPointIsRejectedWithAClearError) {
    const fs::path dir = fs::temp_directory_path() / "keldwyn_levels_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The data is copied once for all three levels, since only the level file changes between
    // them.
    fs::copy(kAssets / "data", dir / "data", fs::copy_options::recursive);
    fs::create_directories(dir / "levels");
    // The only lane node is at the origin, under the Human base. The Orc base stands 30 units away
    // on X, so spawners[1] has nothing beneath it.
    std::ofstream(dir / "levels" / "Level1.json")
        << R"({"id": 1, "waveSO": "Level1Waves", "defaultZoom": 1, "confiner": {"position": [0,0,0], "scale": [1,1,1]},
 "seasonMaterial": "Materials/Season/Spring", "waterMaterial": "Materials/Water/Spring", "ground": {"size": [20, 40]},
 "pathNodes": [{"name": "A", "position": [0, 0, 0]}],
 "spawners": [{"team": "Human", "position": [0, 0, 0], "health": 10, "damage": 1},
              {"team": "Orc", "position": [30, 0, 0], "health": 10, "damage": 1}]})";
    const content::ContentResult loaded = content::LoadContent(dir);
    EXPECT_FALSE(loaded.content);
    // One error only: the Human base, which has no lane to the Orc base either, is not reported on
    // top of the missing node.
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_NE(loaded.errors[0].find("spawners[1]: finds no lane node under it"), std::string::npos)
        << loaded.errors[0];

    // Both bases on lane nodes, but with a gap between them: neither side's soldiers can arrive.
    std::ofstream(dir / "levels" / "Level1.json")
        << R"({"id": 1, "waveSO": "Level1Waves", "defaultZoom": 1, "confiner": {"position": [0,0,0], "scale": [1,1,1]},
 "seasonMaterial": "m", "waterMaterial": "w", "ground": {"size": [20, 40]},
 "pathNodes": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 20]}],
 "spawners": [{"team": "Human", "position": [0, 0, 0], "health": 10, "damage": 1},
              {"team": "Orc", "position": [0, 0, 20], "health": 10, "damage": 1}]})";
    // The nodes are 20 units apart while lane neighbours link at 10, so each side gets its own
    // error, in spawner order. The made-up material names m and w add no errors to these two.
    const content::ContentResult gap = content::LoadContent(dir);
    EXPECT_FALSE(gap.content);
    ASSERT_EQ(gap.errors.size(), 2u);
    EXPECT_NE(gap.errors[0].find("Level1.json: spawners[0]: its lanes reach no Orc spawner"),
              std::string::npos)
        << gap.errors[0];
    EXPECT_NE(gap.errors[1].find("spawners[1]: its lanes reach no Human spawner"), std::string::npos)
        << gap.errors[1];

    // With the nodes 10 units apart the lane is whole, so the errors left are those of the
    // construction points: an unknown tower name, and a string where isDetectable needs another
    // type. Both are reported, so the first bad point does not end the reading.
    std::ofstream(dir / "levels" / "Level1.json")
        << R"({"id": 1, "waveSO": "Level1Waves", "defaultZoom": 1, "confiner": {"position": [0,0,0], "scale": [1,1,1]},
 "seasonMaterial": "m", "waterMaterial": "w", "ground": {"size": [20, 40]},
 "pathNodes": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 10]}],
 "spawners": [{"team": "Human", "position": [0, 0, 0], "health": 10, "damage": 1},
              {"team": "Orc", "position": [0, 0, 10], "health": 10, "damage": 1}],
 "buildingPoints": [{"team": "Orc", "position": [10, 0, 10], "defaultPfTower": "Keep"},
                    {"team": "Human", "position": [-10, 0, 0], "isDetectable": "no"}]})";
    const content::ContentResult points = content::LoadContent(dir);
    EXPECT_FALSE(points.content);
    ASSERT_EQ(points.errors.size(), 2u);
    EXPECT_NE(points.errors[0].find("buildingPoints[0].defaultPfTower: no tower named \"Keep\""),
              std::string::npos)
        << points.errors[0];
    EXPECT_NE(points.errors[1].find("buildingPoints[1].isDetectable: expected"), std::string::npos)
        << points.errors[1];
    fs::remove_all(dir);
}

// Levels 1 to 3 offer the player construction points and stand Orc towers from the start, so victory
// stars have Orc structures to count; each point is a tappable slot of its side.
TEST(BattleLevels, LevelsOneToThreeHavePlayerPointsAndPrePlacedOrcTowers) {
    namespace core = selvane::keldwyn::core;
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content);
    for (const content::LevelData& level : loaded.content->levels) {
        // Skips ids below 1 and nothing else, so the checks hold for every later level too, not
        // just for levels 1 to 3.
        if (level.id < 1) continue;
        SCOPED_TRACE("level " + std::to_string(level.id));
        int open = 0, orcTowers = 0;
        for (const content::BuildingPointData& point : level.buildingPoints) {
            // An open point belongs to the Human side and starts without a tower. The && binds
            // tighter than ?:, so the whole condition is settled before 1 or 0 is added.
            open += point.team == core::Team::Human && point.defaultPfTower.empty() ? 1 : 0;
            orcTowers += point.team == core::Team::Orc && !point.defaultPfTower.empty() ? 1 : 0;
        }
        EXPECT_GE(open, 3);
        EXPECT_GE(orcTowers, 1);
        // A fresh world for each level, so that the search by tag below finds the points of this
        // level alone.
        eng::World world;
        eng::InstallPhysics(world);
        eng::InstallNavigation(world);
        // The tower catalogue goes in with the level, because the points' defaultPfTower is
        // compared with the catalogue's entries below.
        world.Instantiate(*content::MakeLevelTemplate(level, loaded.content->towers), nullptr, {0, 0, 0},
                          glm::quat(1, 0, 0, 0));
        const auto points = world.FindAllWithTag(core::ConstructionPoint::Tag);
        // An ASSERT, since the loop uses the same index for the found points and the level's data.
        ASSERT_EQ(points.size(), level.buildingPoints.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const content::BuildingPointData& data = level.buildingPoints[i];
            const auto* point = points[i]->Get<core::ConstructionPoint>();
            ASSERT_NE(point, nullptr);
            // The name carries the index from the level file, so this also proves that the search
            // returns the points in file order, on which the other comparisons rest.
            EXPECT_EQ(points[i]->Name(), "BuildingPoint" + std::to_string(i));
            EXPECT_EQ(point->GetTeam(), data.team);
            EXPECT_NE(points[i]->Get<core::ClickHandler>(), nullptr);
            // The lookup takes the side as well as the name. Where it finds no tower, the point
            // must hold null.
            const core::TowerAsset* tower = loaded.content->towers->Find(data.defaultPfTower, data.team);
            EXPECT_EQ(point->defaultPfTower, tower ? tower->pf : nullptr);
        }
    }
}

// In a battle the Orc towers stand ready at the start, and a barracks among them finds its lane.
TEST(BattleLevels, PrePlacedOrcTowersStandReadyAndTheirBarracksFindTheLane) {
    namespace core = selvane::keldwyn::core;
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content);
    // Level 9: a mage tower, an archer tower and a barracks by the lane.
    content::Battle battle(loaded.content, 9, 1);
    ASSERT_NE(battle.Manager(), nullptr);
    // Three frames, a tenth of a second of game time, are all the towers get to reach their normal
    // state.
    test_support::StepFrames(battle.World(), 3, 1.0f / 30);
    const auto& towers = battle.Manager()->OrcPlayer()->GetAllTowers();
    ASSERT_EQ(towers.size(), 3u);
    int barracks = 0;
    for (const auto& tower : towers) {
        EXPECT_EQ(tower->CurrentState(), core::TowerStateController::EState::Normal);
        EXPECT_EQ(tower->GetTeam(), core::Team::Orc);
        // The lookup gives null for the mage and archer towers, so only the barracks is counted
        // and asked for its spawn point.
        if (const auto* b = tower->NormalState()->Get<core::BarracksTower>()) {
            ++barracks;
            EXPECT_TRUE(b->spawnPoint) << "a lane node 10 units beside it";
        }
    }
    // Also proves that the spawn point check in the loop has run, as it would be skipped without a
    // barracks.
    EXPECT_EQ(barracks, 1);
    EXPECT_TRUE(battle.World().FindAllWithTag(core::ConstructionPoint::Tag).size() >= 3u)
        << "the player's points stay";
}

// Every shipped level is drawn: ground, lanes and each structure, at a modest number of meshes; its
// lane nodes answer taps on the path layer, and only there.
TEST(BattleLevels, EachLevelDrawsItsFieldAndItsNodesTakeTapsOnThePathLayer) {
    namespace core = selvane::keldwyn::core;
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content);
    const int path = eng::LayerMask::NameToLayer("Path");
    // A negative index would mean there is no such layer, and the layer and mask comparisons below
    // would say nothing.
    ASSERT_GE(path, 0);
    for (const content::LevelData& level : loaded.content->levels) {
        SCOPED_TRACE("level " + std::to_string(level.id));
        eng::World world;
        eng::InstallPhysics(world);
        eng::InstallNavigation(world);
        eng::Object& root =
            world.Instantiate(*content::MakeLevelTemplate(level), nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        // Counts the renderers under an object that hold a valid mesh; one with a missing or
        // invalid mesh adds nothing, so an object that exists but shows nothing fails the checks.
        const auto drawn = [](const eng::Object& o) {
            int n = 0;
            for (const eng::MeshRenderer* r : o.GetAllInChildren<eng::MeshRenderer>())
                n += r->GetMesh() && r->GetMesh()->IsValid() ? 1 : 0;
            return n;
        };
        EXPECT_GE(drawn(*root.FindDeep("Ground")), 1);
        ASSERT_NE(root.FindDeep("LaneTiles"), nullptr);
        EXPECT_GT(root.FindDeep("LaneTiles")->Get<eng::MeshRenderer>()->GetMesh()->indices.size(), 0u);
        // A tag without objects passes, so a level may do without crystals or construction points.
        for (const char* tag : {"Spawner", "Crystal", "BuildingPoint"})
            for (const eng::Object* o : world.FindAllWithTag(tag))
                EXPECT_GE(drawn(*o), 2) << tag;
        for (const eng::Object* o : world.FindAllWithTag("Crystal")) {
            const auto* gem = o->FindDeep("Gem")->Get<eng::MeshRenderer>();
            EXPECT_TRUE(gem->SharedMaterial()->HasColor(eng::props::kEmissionColor)) << "the crystal glows";
        }
        // A few meshes per structure and one for all the lane tiles, however many nodes.
        const std::size_t structures =
            level.spawners.size() + level.crystals.size() + level.buildingPoints.size();
        // For example, 2 spawners, 1 crystal and 5 points are 8 structures and allow 20 + 4 * 8 =
        // 52 meshes. The number of lane nodes is not in the sum, so drawing each node by itself
        // would soon break the limit.
        EXPECT_LE(drawn(root), static_cast<int>(20 + 4 * structures)) << "a few dozen meshes";

        int markers = 0;
        for (const core::AutoPathNode* node : world.FindAll<core::AutoPathNode>()) {
            const eng::Object& o = node->Owner();
            EXPECT_EQ(o.Layer(), path) << o.Name();
            EXPECT_NE(o.Get<eng::BoxCollider>(), nullptr) << o.Name();
            if (const auto* handler = o.Get<core::ClickHandler>()) {
                // Equality, not a test for one bit: a handler that listened on a further layer as
                // well would fail.
                EXPECT_EQ(handler->layerMask, eng::LayerMask::Of(path)) << o.Name();
                ++markers;
            }
        }
        // Every fork carries its marker; a level of unforked lanes has none.
        const auto forks =
            std::count_if(level.pathNodes.begin(), level.pathNodes.end(),
                          [](const content::LaneNodeData& node) { return node.clickable || node.marker; });
        // The handlers found on the built nodes must match the level data in number, so both a
        // missing and a surplus marker are caught.
        EXPECT_EQ(markers, forks);
        if (level.id >= 1 && level.id <= 3) {
            EXPECT_GE(markers, 1) << "the first levels each have a fork";
        }

        // At the first frame the grass and the pools take the level's season materials.
        world.Step(0.05f);
        // A tile that is not there gives the text "none", so the comparison fails with a readable
        // message instead of following a null pointer.
        const auto material = [&](const char* tile) {
            const eng::Object* o = root.FindDeep(tile);
            return o ? o->Get<eng::MeshRenderer>()->SharedMaterial()->Name() : std::string("none");
        };
        EXPECT_EQ(material("Grass"), level.seasonMaterial);
        // A level without pools is not asked for a water tile.
        if (!level.water.empty()) {
            EXPECT_EQ(material("Water"), level.waterMaterial);
        }
    }
}

// Each level opens with its Human keep whole between the battle page's bars, on a 16:9, a 4:3 and a
// 21:9 screen, and the confiner lets the camera centre on either base.
TEST(BattleLevels, EachLevelOpensOnItsKeepAboveTheCardsAndReachesBothBases) {
    namespace core = selvane::keldwyn::core;
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content);
    for (const content::LevelData& level : loaded.content->levels) {
        // One battlefield a level, its window reshaped in turn: an unmoved camera frames the field
        // again whenever the screen changes shape.
        eng::World world;
        auto owned = std::make_unique<eng::Display>();
        // The world takes ownership below, so this plain pointer is kept to reshape the window
        // later; it is valid as long as the world is.
        eng::Display* display = owned.get();
        world.Provide(std::move(owned));
        eng::InstallPhysics(world);
        eng::InstallNavigation(world);
        eng::TweenManager::Install(world);
        eng::Object& target = world.Create("CameraTarget");
        eng::Camera* lens = nullptr;
        {
            // The inner block ends the batch before the level is built, and by then the camera's
            // target, offset and covered rows are all set.
            eng::World::Batch batch(world);
            eng::Object& object = world.Create("Camera");
            lens = &object.Add<eng::Camera>();
            lens->followTarget = &target;
            // The camera sits 40 units above its target and 64 behind it on Z, about 75 units
            // away, on a line that falls at roughly 32 degrees.
            lens->followOffset = {0, 40, -64};
            lens->hasFollowOffset = true;
            // The controller gets the same function that the test uses below to measure the bars,
            // so both work with the same free band.
            object.Add<core::CameraController>().coveredRows = content::BattlePageCover;
        }
        const content::StructureData* keep = nullptr;
        // Keeps the last Human base found; the adventure test holds each level to exactly one.
        for (const content::StructureData& base : level.spawners)
            if (base.team == core::Team::Human) keep = &base;
        ASSERT_NE(keep, nullptr) << "level " << level.id;
        bool built = false;
        for (const glm::ivec2 screen :
             {glm::ivec2(1920, 1080), glm::ivec2(2048, 1536), glm::ivec2(2560, 1080)}) {
            SCOPED_TRACE("level " + std::to_string(level.id) + " at " + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            display->width = screen.x;
            display->height = screen.y;
            // The level is built after the display has its first size, so its first frames already
            // see a real screen shape. The later shapes reuse the same field.
            if (!built) {
                world.Instantiate(*content::MakeLevelTemplate(level), nullptr, {0, 0, 0},
                                  glm::quat(1, 0, 0, 0));
                built = true;
            }
            // Ten frames of 0.05 seconds, half a second of game time, let the camera answer the
            // new shape before anything is measured.
            test_support::StepFrames(world, 10, 0.05f);
            lens->ApplyFollow();
            // x is the height covered at the top of the screen and y the height covered at the
            // bottom, both in pixels.
            const glm::vec2 cover = content::BattlePageCover(glm::vec2(screen));
            // The keep's foot, front and back, and its roof: all in the band between the bars.
            for (const glm::vec3 part : {glm::vec3(0, 0, -4), glm::vec3(0, 0, 4), glm::vec3(0, 8, 0),
                                         glm::vec3(-4, 0, 0), glm::vec3(4, 0, 0)}) {
                const glm::vec3 p = lens->WorldToScreenPoint(keep->position + part);
                // Screen points count upwards from the bottom edge, rows downwards from the top.
                // At a height of 1080, a point at y 700 is on row 380; with bars of 100 above and
                // 200 below, it would have to lie between rows 100 and 880.
                const float row = static_cast<float>(screen.y) - p.y;
                EXPECT_GT(row, cover.x) << "under the top bar: " << part.x << "," << part.y << "," << part.z;
                EXPECT_LT(row, static_cast<float>(screen.y) - cover.y) << "behind the cards";
                EXPECT_GT(p.x, 0);
                EXPECT_LT(p.x, static_cast<float>(screen.x));
            }
            // Remembered before the visits to the bases, which move the target away from the
            // opening view.
            const glm::vec3 opening = target.Position();
            for (const content::StructureData& base : level.spawners) {
                core::CameraController::Instance()->GoTo(base.position, 1, 0, nullptr);
                world.Step(0.05f);
                // If the confiner cut the move short, the target would stop away from the base and
                // the distance would exceed this small tolerance.
                EXPECT_LT(glm::distance(target.Position(), base.position), 0.01f);
            }
            // Back to the opening view, so that the next shape frames the field afresh.
            core::CameraController::Instance()->GoTo(opening, 1, 0, nullptr);
            // The step carries out the move back before the next pass changes the screen's size.
            world.Step(0.05f);
        }
    }
}

// Plays a whole game without giving any orders. The fixed seed makes a failure repeatable, and
// maxSeconds bounds the run if neither side wins.
TEST(BattleLevels, LevelOneIsLostWhenThePlayerSummonsNothing) {
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content);
    content::SimulationOptions options;
    options.stage = 1;
    options.seed = 7;
    options.speed = 2;
    options.maxSeconds = 400;
    const content::SimulationResult result = content::RunSimulation(loaded.content, options);
    // Tells a real defeat from a run that merely reached its time limit.
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.state, "Defeat");
    // The match is on compact JSON, with no space after the colon, so a change in the report's
    // formatting would break it.
    EXPECT_NE(result.json.find("\"state\":\"Defeat\""), std::string::npos);
}

}  // namespace

namespace {

// The simulator's tower orders go through the points and towers: a build waits for its elixir, an
// upgrade for its tower to stand, and an order that can never be carried out is refused.
TEST(BattleLevels, SimulatedTowerOrdersBuildUpgradeAndRefuse) {
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content);
    using Order = content::TowerOrder;
    content::SimulationOptions options;
    options.stage = 2;
    options.maxSeconds = 40;
    // The second value is the construction point. Of the five orders, the build and the upgrade on
    // point 4 succeed, the builds on points 0 and 9 are refused, and the upgrade on point 3 stays
    // pending: 1 + 1 + 2 + 1.
    options.towerOrders = {{Order::Kind::Build, 4, 100, 0},
                           {Order::Kind::Upgrade, 4, 2, 0},
                           {Order::Kind::Build, 0, 100, 0},
                           {Order::Kind::Build, 9, 100, 0},
                           {Order::Kind::Upgrade, 3, 1, 0}};
    const content::SimulationResult result = content::RunSimulation(loaded.content, options);
    EXPECT_EQ(result.towersBuilt, 1);
    EXPECT_EQ(result.towersUpgraded, 1);
    EXPECT_EQ(result.ordersRefused, 2) << "an Orc point and a point the level lacks";
    // The report is parsed to check that its figures agree with the result's own fields and to
    // read the pending orders.
    const eng::Json report = eng::Json::parse(result.json);
    EXPECT_EQ(report.at("towers").at("built").get<int>(), 1);
    // An upgrade without a tower is kept waiting and not refused, because a later build on that
    // point could still make it possible.
    EXPECT_EQ(report.at("towers").at("ordersPending").get<int>(), 1) << "nothing was built on point 3";
    // One, although a tower was also upgraded: the upgrade does not count as a construction.
    EXPECT_EQ(report.at("counters").at("TowerConstructionCount").get<int>(), 1);
}

}  // namespace
