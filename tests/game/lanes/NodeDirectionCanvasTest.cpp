/*
 * Checks the marker that shows a fork's open branches as arrows and lets the player choose one by
 * tapping the node. A tap goes to the click handler on the node's object, and the marker answers
 * by changing the node's automatic flag and human cursor and then its own arrows. Discovery has to
 * run before the first step, so that the marker finds the node's links when it starts. Cursors
 * count from 1 in link order, here right and then left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/Haptics.h"
#include "game/Scripts/Game/Nodes/NodeDirectionCanvas.h"
#include "tests/game/lanes/LaneFixture.h"

namespace lanes_test {
namespace {

using core::Team;

// A marker over node S, with its arrow panel and the four arrows.
class Marker : public LaneWorld {
protected:
    core::NodeDirectionCanvas& MakeMarker(core::AutoPathNode& node) {
        // As a template would: fields are set before the creation steps run.
        eng::World::Batch batch(world);
        // The handler sits on the node's own object, not on the marker, so tests tap the node. It
        // is added in the same batch, which has it in place when the marker's creation steps run.
        node.Owner().Add<core::ClickHandler>();
        eng::Object& root = world.Create("Marker");
        eng::Object& panel = world.Create("Panel", &root);
        auto& marker = root.Add<core::NodeDirectionCanvas>();
        marker.parentNode = &node;
        marker.parent = &panel;
        marker.up = &world.Create("Up", &panel);
        marker.down = &world.Create("Down", &panel);
        marker.left = &world.Create("Left", &panel);
        marker.right = &world.Create("Right", &panel);
        return marker;
    }

    // Lists the visible arrows in the fixed order up, down, left, right, each followed by a space,
    // so expected strings end in one too. A hidden panel gives "hidden" whatever its arrows say.
    static std::string Arrows(const core::NodeDirectionCanvas& m) {
        if (!m.parent->IsShown()) return "hidden";
        std::string out;
        for (const auto* arrow : {&m.up, &m.down, &m.left, &m.right}) {
            if ((*arrow)->IsShown()) out += (*arrow)->Name() + " ";
        }
        return out;
    }
};

TEST_F(Marker, TapsCycleAutomaticThenEachBranchThenAutomatic) {
    core::AutoPathNode& fork = Node("S", {0, 0, 0});
    Node("R", {10, 0, 0});
    Node("L", {-10, 0, 0});
    core::NodeDirectionCanvas& marker = MakeMarker(fork);
    auto& haptics = world.Provide(std::make_unique<eng::Haptics>());
    int changes = 0;
    marker.OnDirectionChangedEvent.Add([&] {
        ++changes;
        // The counter is raised first, so equal numbers mean that this tap's haptic was already
        // played when the event fired.
        EXPECT_EQ(haptics.Played().size(), static_cast<std::size_t>(changes)) << "felt before the event";
    });
    fork.StartPathFinding(Team::Human);
    fork.AutoSetNextNodeId(Team::Human);  // a soldier already passed: cursor on branch 2
    world.Step(0.02f);

    struct Expect {
        bool automatic;
        int cursor;
        const char* arrows;
    };
    // The first tap fixes the fork on branch 1 even though the cursor stood on 2. The next moves
    // to 2, and the one after the last branch returns to automatic with the cursor back on 1.
    const Expect steps[] = {
        {true, 2, "Left Right "}, {false, 1, "Right "}, {false, 2, "Left "},
        {true, 1, "Left Right "}, {false, 1, "Right "},
    };
    auto& click = *fork.Owner().Get<core::ClickHandler>();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The first row describes the state before any tap, so five rows need four taps.
        if (i > 0) click.TriggerClick();
        EXPECT_EQ(fork.HasAutoDirection, steps[i].automatic);
        EXPECT_EQ(fork.GetTeamData(Team::Human).CurrentLinkedNodeId, steps[i].cursor);
        EXPECT_EQ(Arrows(marker), steps[i].arrows);
    }
    EXPECT_EQ(marker.PathCount(), 2);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(haptics.Played(), std::vector<eng::HapticPreset>(4, eng::HapticPreset::LightImpact));
}

// The automatic flag belongs to the node and is shared by both teams, while each team has its own
// cursor. The tap therefore freezes the orc cursor at 2; had the last call still advanced it, it
// would have wrapped to 1.
TEST_F(Marker, FixingAForkAlsoStopsTheOrcRoundRobinButKeepsItsCursor) {
    core::AutoPathNode& fork = Node("S", {0, 0, 0});
    Node("R", {10, 0, 0});
    Node("L", {-10, 0, 0});
    MakeMarker(fork);
    fork.StartPathFinding(Team::Human);
    fork.StartPathFinding(Team::Orc);
    fork.AutoSetNextNodeId(Team::Orc);
    world.Step(0.02f);

    fork.Owner().Get<core::ClickHandler>()->TriggerClick();
    fork.AutoSetNextNodeId(Team::Orc);
    EXPECT_EQ(fork.GetTeamData(Team::Orc).CurrentLinkedNodeId, 2);
}

TEST_F(Marker, SingleBranchStaysHiddenAndTapsLeaveItFixed) {
    core::AutoPathNode& node = Node("S", {0, 0, 0});
    Node("R", {10, 0, 0});
    core::NodeDirectionCanvas& marker = MakeMarker(node);
    node.StartPathFinding(Team::Human);
    world.Step(0.02f);

    auto& click = *node.Owner().Get<core::ClickHandler>();
    // Three taps, because a marker that merely toggled the flag would be automatic again after one
    // of them.
    for (int tap = 0; tap < 3; ++tap) {
        click.TriggerClick();
        EXPECT_FALSE(node.HasAutoDirection);
        EXPECT_EQ(Arrows(marker), "hidden");
    }
}

TEST_F(Marker, HiddenMarkerIgnoresTapsAndNeedsNoTutorial) {
    core::AutoPathNode& fork = Node("S", {0, 0, 0});
    Node("R", {10, 0, 0});
    Node("L", {-10, 0, 0});
    core::NodeDirectionCanvas& marker = MakeMarker(fork);
    marker.tutoEmitter = true;
    fork.StartPathFinding(Team::Human);
    world.Step(0.02f);

    // An inactive marker must leave the node alone. The same tap works once it is active again,
    // even with tutoEmitter set and no tutorial in this world.
    marker.Owner().SetActive(false);
    fork.Owner().Get<core::ClickHandler>()->TriggerClick();
    EXPECT_TRUE(fork.HasAutoDirection);
    marker.Owner().SetActive(true);
    fork.Owner().Get<core::ClickHandler>()->TriggerClick();
    EXPECT_FALSE(fork.HasAutoDirection);
}

}  // namespace
}  // namespace lanes_test
