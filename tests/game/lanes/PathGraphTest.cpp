/*
 * Covers how lane nodes find their neighbours and how a team's cursor picks among the links found.
 * Discovery starts at one node for one team, casts a ray downwards 10 units away in each
 * direction, links the node it hits and carries on from there. The order of the probes, forward,
 * right, backward, left, fixes the order of the links, and the cursor counts through that order
 * from 1. Tests with several cases build a fresh world for each, since links and colliders would
 * otherwise carry over to the next case.
 */
#include <gtest/gtest.h>

#include "tests/game/lanes/LaneFixture.h"

namespace lanes_test {
namespace {

using core::EPathDirection;
using core::Team;

using Discovery = LaneWorld;

TEST_F(Discovery, LinksAForkInProbeOrderAndSkipsANeighbourOutOfRayReach) {
    core::AutoPathNode& start = Node("S", {0, 0, 0});
    Node("R", {10, 0, 0});
    Node("L", {-10, 0, 0});
    // The ray starts 5 units above the start node, so a node at 5.5 lies over its origin and is
    // missed. The one at -4.9 is just inside the lower end.
    Node("High", {0, 5.5f, 10});
    Node("Low", {0, -4.9f, -10});

    start.StartPathFinding(Team::Human);

    EXPECT_EQ(Describe(start, Team::Human), "Right:R Backward:Low Left:L");
    EXPECT_EQ(start.GetLinkedNodeCount(Team::Orc), 0);
    EXPECT_FALSE(start.HasDirection(EPathDirection::Forward, Team::Human));
}

// Takes both sides of each limit. The collider is only 0.02 thick, so at 4.9 its top is at 4.91,
// still below the ray's origin at 5.
TEST_F(Discovery, NeighbourHeightDecidesTheLink) {
    struct Case {
        float height;
        bool linked;
    };
    for (const Case c : {Case{4.9f, true}, Case{-4.9f, true}, Case{5.5f, false}, Case{-5.5f, false}}) {
        eng::World local;
        eng::InstallPhysics(local);
        auto& start = AddNode(local, "A", {0, 0, 0});
        AddNode(local, "B", {0, c.height, 10});
        start.StartPathFinding(Team::Orc);
        EXPECT_EQ(start.GetLinkedNodeCount(Team::Orc), c.linked ? 1 : 0) << "height " << c.height;
    }
}

// Discovery goes depth first: S finds D before B, then D leads to C, C to B and B back to S. No
// node links to the one it was reached from, which is why B has no link forward to C. S also links
// to B directly, though B was already reached the long way round.
TEST_F(Discovery, SquareLoopLinksBackToTheStartButNeverToTheParent) {
    core::AutoPathNode& s = Node("S", {0, 0, 0});
    core::AutoPathNode& b = Node("B", {10, 0, 0});
    core::AutoPathNode& c = Node("C", {10, 0, 10});
    core::AutoPathNode& d = Node("D", {0, 0, 10});

    s.StartPathFinding(Team::Human);

    EXPECT_EQ(Describe(s, Team::Human), "Forward:D Right:B");
    EXPECT_EQ(Describe(d, Team::Human), "Right:C");
    EXPECT_EQ(Describe(c, Team::Human), "Backward:B");
    EXPECT_EQ(Describe(b, Team::Human), "Left:S");
}

TEST_F(Discovery, SidesKeepTheirOwnLinksAndASecondDiscoveryAddsNoDuplicate) {
    core::AutoPathNode& a = Node("A", {0, 0, 0});
    core::AutoPathNode& b = Node("B", {10, 0, 0});
    Node("C", {20, 0, 0});

    a.StartPathFinding(Team::Human);
    // Started from B, the search has no parent to leave out, so B gains a link back to A. Its link
    // to C exists from the first run and must not appear twice.
    b.StartPathFinding(Team::Human);
    a.StartPathFinding(Team::Orc);

    EXPECT_EQ(Describe(a, Team::Human), "Right:B");
    EXPECT_EQ(Describe(b, Team::Human), "Right:C Left:A");
    EXPECT_EQ(Describe(a, Team::Orc), "Right:B");
    // Both teams' links share one list: one entry for humans and one for orcs.
    EXPECT_EQ(a.LinkedNodes().size(), 2u);
}

// The start node's record limits the directions it may link, and the neighbour's record decides
// whether it can be linked at all. Banning a direction beats forcing it: with Left both forced and
// banned, the force drops out and the other directions are open again.
TEST_F(Discovery, TeamRecordsFilterDirectionsAndNodes) {
    struct Case {
        const char* name;
        core::PathTeamData startData;
        bool blockEast;
        const char* expected;
    };
    core::PathTeamData forced;
    forced.ForceDirection = EPathDirection::Left;
    core::PathTeamData banned = forced;
    banned.BannedDirections = {EPathDirection::Left};
    const Case cases[] = {
        {"forced", forced, false, "Left:W"},
        {"banned overrides forced", banned, false, "Forward:N Right:E"},
        {"disabled neighbour", {}, true, "Forward:N Left:W"},
    };
    for (const Case& c : cases) {
        eng::World local;
        eng::InstallPhysics(local);
        // The explicit reference return type matters: plain deduction would return a copy of the
        // node instead of the one in the world.
        const auto make = [&](const char* name, glm::vec3 p, core::AutoPathNode::SceneData data) -> auto& {
            return AddNode(local, name, p, std::move(data));
        };
        core::AutoPathNode::SceneData startData;
        startData.bluePathData = c.startData;
        core::AutoPathNode::SceneData eastData;
        eastData.bluePathData.IsEnabled = !c.blockEast;
        auto& start = make("S", {0, 0, 0}, startData);
        make("N", {0, 0, 10}, {});
        make("E", {10, 0, 0}, eastData);
        make("W", {-10, 0, 0}, {});
        start.StartPathFinding(Team::Human);
        EXPECT_EQ(Describe(start, Team::Human), c.expected) << c.name;
    }
}

TEST_F(Discovery, RaysOnlySeeThePathMaskOfTheStartingNode) {
    core::AutoPathNode& start = Node("S", {0, 0, 0});
    // The collider stays where it was but leaves the mask, so the ray passes through it.
    Node("R", {10, 0, 0}).Owner().SetLayer(kPathLayer + 1);
    start.StartPathFinding(Team::Human);
    EXPECT_EQ(start.GetLinkedNodeCount(Team::Human), 0);
}

TEST_F(Discovery, AnotherColliderOnThePathMaskBlocksTheLinkBelowIt) {
    struct Case {
        const char* name;
        int wallLayer;
        bool linked;
    };
    for (const Case c : {Case{"wall on the path layer", kPathLayer, false},
                         Case{"wall on another layer", kPathLayer + 1, true}}) {
        eng::World local;
        eng::InstallPhysics(local);
        auto& start = AddNode(local, "S", {0, 0, 0});
        AddNode(local, "R", {10, 0, 0});
        // A wall standing over the neighbour, hit before its node.
        eng::Object& wall = local.Create("Wall");
        wall.SetLayer(c.wallLayer);
        // Centred at 1.5 and 3 high, the wall reaches from 0 to 3. A ray from 5 meets it before
        // the neighbour's top at 0.01, and as it carries no node there is nothing to link.
        wall.SetPosition({10, 1.5f, 0});
        wall.Add<eng::BoxCollider>().size = {1, 3, 4};
        start.StartPathFinding(Team::Human);
        EXPECT_EQ(start.GetLinkedNodeCount(Team::Human), c.linked ? 1 : 0) << c.name;
    }
}

using BranchCursor = LaneWorld;

TEST_F(BranchCursor, AutomaticForkSendsSuccessiveSoldiersAlongItsBranchesInTurn) {
    core::AutoPathNode& fork = Node("S", {0, 0, 0});
    Node("R", {10, 0, 0});
    Node("L", {-10, 0, 0});
    fork.StartPathFinding(Team::Human);

    std::vector<std::string> taken;
    for (int soldier = 0; soldier < 3; ++soldier) {
        // GetNextNode only reads the cursor. AutoSetNextNodeId moves it, so the order of the two
        // calls decides which branch this soldier takes: 1, 2, then 1 again.
        const auto link = fork.GetNextNode(Team::Human);
        ASSERT_TRUE(link);
        fork.AutoSetNextNodeId(Team::Human);
        taken.push_back(link->Node->Owner().Name());
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"R", "L", "R"}));
    // The orc cursor still has its starting value, as cursors are kept per team.
    EXPECT_EQ(fork.GetTeamData(Team::Orc).CurrentLinkedNodeId, 1);
}

TEST_F(BranchCursor, FixedForkAndSingleLinksKeepTheCursor) {
    core::AutoPathNode& fork = Node("S", {0, 0, 0});
    core::AutoPathNode& right = Node("R", {10, 0, 0});
    Node("L", {-10, 0, 0});
    Node("RR", {20, 0, 0});
    fork.StartPathFinding(Team::Human);

    fork.HasAutoDirection = false;
    fork.AutoSetNextNodeId(Team::Human);
    EXPECT_EQ(fork.GetCurrentDirection(Team::Human), EPathDirection::Right);

    EXPECT_FALSE(right.SetNextNodeId(Team::Human));
    EXPECT_EQ(right.GetTeamData(Team::Human).CurrentLinkedNodeId, 1);

    // SetNextNodeId advances even a fixed fork, unlike the automatic call above. It returns true
    // only when it wraps: 1 to 2 gives false, 2 back to 1 gives true.
    EXPECT_FALSE(fork.SetNextNodeId(Team::Human));
    EXPECT_TRUE(fork.SetNextNodeId(Team::Human));
    EXPECT_EQ(fork.GetCurrentDirection(Team::Human), EPathDirection::Right);
}

TEST_F(BranchCursor, EndOfLaneAndCursorPastTheLinksYieldNoNextNode) {
    core::AutoPathNode& fork = Node("S", {0, 0, 0});
    core::AutoPathNode& end = Node("R", {10, 0, 0});
    fork.StartPathFinding(Team::Human);

    EXPECT_FALSE(end.GetNextNode(Team::Human));
    // Discovery ran for humans only, so the orc cursor of 1 points past an empty set of links.
    EXPECT_FALSE(fork.GetNextNode(Team::Orc));
    EXPECT_EQ(end.GetCurrentDirection(Team::Human), EPathDirection::None);
}

}  // namespace
}  // namespace lanes_test
