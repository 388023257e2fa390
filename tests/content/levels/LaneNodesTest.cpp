/*
 * Parses lane nodes from short JSON texts and checks the values read, the messages for refused
 * data and the objects built from accepted data. Each test starts at ReadText, which returns the
 * optional node list and the error list together, so that one value shows both the verdict and its
 * reason. The last test carries on from the data to a template, instantiates it in a world with
 * physics and steps that world before it reads links and marker.
 */
#include <gtest/gtest.h>

#include "content/levels/Battlefield.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Nodes/NodeDirectionCanvas.h"

namespace {

namespace core = selvane::keldwyn::core;

// An empty nodes means the text was refused, and errors then says why.
struct Read {
    std::optional<std::vector<content::LaneNodeData>> nodes;
    std::vector<std::string> errors;
};

Read ReadText(const char* text) {
    Read r;
    // The reader's messages collect in r.errors, and the level name passed here is the one the
    // rejection test searches for in them.
    content::JsonFields f("Level7.json", r.errors);
    r.nodes = content::ReadLaneNodes(f, eng::Json::parse(text));
    return r;
}

TEST(LaneNodeData, ReadsNodesWithTheirSidesAndMarkers) {
    const Read r = ReadText(R"({"pathNodes": [
        {"name": "Start", "position": [0, 0, 0]},
        {"name": "Fork", "position": [0, 0, 10], "marker": true, "tutoEmitter": true,
         "red": {"bannedDirections": ["Left"], "isEnabled": false}, "blue": {"forceDirection": "Right"}},
        {"name": "Ford", "position": [10, 2, 10], "canBeSelectedByAgent": false}]})");
    // Stops the test before the optional is dereferenced. The message checks for an empty list
    // first, because errors[0] on an empty vector is undefined.
    ASSERT_TRUE(r.nodes) << (r.errors.empty() ? "" : r.errors[0]);
    ASSERT_EQ(r.nodes->size(), 3u);
    const content::LaneNodeData& fork = (*r.nodes)[1];
    EXPECT_TRUE(fork.marker && fork.tutoEmitter);
    // Red and blue are given different settings, so a reader that swapped the two sides would fail
    // here.
    EXPECT_EQ(fork.scene.bluePathData.ForceDirection, core::EPathDirection::Right);
    EXPECT_EQ(fork.scene.redPathData.BannedDirections, std::vector{core::EPathDirection::Left});
    EXPECT_FALSE(fork.scene.redPathData.IsEnabled);
    EXPECT_FALSE((*r.nodes)[2].scene.canBeSelectedByAgent);
}

TEST(LaneNodeData, RejectsBadLevelDataNamingTheLevelAndTheNodes) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The first node stands at x = 5, between the grid points 0 and 10. The last case puts four
    // unselectable nodes on the corners of a 10-unit square, so each is one grid step from two
    // others and the chain A, B, C, D closes on itself.
    const Case cases[] = {
        {R"({"pathNodes": [{"name": "A", "position": [5, 0, 0]}]})", "off the 10-unit grid"},
        {R"({"pathNodes": [{"name": "A", "position": [0, 0, 0]}, {"name": "A", "position": [10, 0, 0]}]})",
         "duplicate node name 'A'"},
        {R"({"pathNodes": [{"name": "A", "position": [0, 0, 0], "blue": {"forceDirection": "Up"}}]})",
         "forceDirection"},
        {R"({"pathNodes": [
            {"name": "A", "position": [0, 0, 0], "canBeSelectedByAgent": false},
            {"name": "B", "position": [10, 0, 0], "canBeSelectedByAgent": false},
            {"name": "C", "position": [10, 0, 10], "canBeSelectedByAgent": false},
            {"name": "D", "position": [0, 0, 10], "canBeSelectedByAgent": false}]})",
         "cannot select form a loop: D, C, B, A"},
    };
    for (const Case& c : cases) {
        const Read r = ReadText(c.json);
        EXPECT_FALSE(r.nodes) << c.error;
        // An assertion rather than an expectation, since the lines below index errors[0].
        ASSERT_FALSE(r.errors.empty()) << c.error;
        EXPECT_NE(r.errors[0].find("Level7.json"), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
    }
}

// The counterpart of the square above: the nodes stand at x = 0, 10 and 20, so the ends A and C
// are 20 units apart and nothing closes the ring.
TEST(LaneNodeData, AnUnselectableChainThatIsNoLoopIsAccepted) {
    const Read r = ReadText(R"({"pathNodes": [
        {"name": "A", "position": [0, 0, 0], "canBeSelectedByAgent": false},
        {"name": "B", "position": [10, 0, 0], "canBeSelectedByAgent": false},
        {"name": "C", "position": [20, 0, 0], "canBeSelectedByAgent": false}]})");
    EXPECT_TRUE(r.nodes);
}

TEST(LaneNodeData, BuiltNodesAreDiscoveredAndTheMarkerShowsTheFork) {
    const Read r = ReadText(R"({"pathNodes": [
        {"name": "Fork", "position": [0, 0, 0], "marker": true},
        {"name": "East", "position": [10, 0, 0]}, {"name": "West", "position": [-10, 0, 0]}]})");
    ASSERT_TRUE(r.nodes);
    eng::World world;
    eng::InstallPhysics(world);
    const auto level =
        eng::MakeTemplate("Level", [&](eng::Object& root) { content::BuildLaneNodes(root, *r.nodes); });
    // The root is moved away from the origin without rotation, which puts Fork at (100, 0, 50)
    // with East at x = 110 and West at x = 90.
    eng::Object& root = world.Instantiate(*level, nullptr, {100, 0, 50}, glm::quat(1, 0, 0, 0));
    auto* fork = root.FindDeep("Fork")->Get<core::AutoPathNode>();
    fork->StartPathFinding(core::Team::Human);
    world.Step(0.02f);
    // One link to East and one to West, each 10 units from Fork. The marker's path count below has
    // to agree with this number.
    EXPECT_EQ(fork->GetLinkedNodeCount(core::Team::Human), 2);
    auto* marker = root.GetInChildren<core::NodeDirectionCanvas>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->PathCount(), 2);
    EXPECT_TRUE(marker->parent->IsShown());
}

}  // namespace
