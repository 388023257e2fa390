#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/Navigation.h"
#include "tests/support/Frames.h"

namespace {

// Mesh heights come within a voxel of the floor: compare on the ground plane.
float Flat(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A 30 x 30 floor (top at y = 0) with a 6 x 6 block in the middle, built from level shapes.
class NavLevel : public ::testing::Test {
protected:
    void SetUp() override {
        nav = &eng::InstallNavigation(world);
        auto& floor = world.Create("floor");
        floor.SetLocalPosition({0, -0.5f, 0});
        auto& ground = floor.Add<eng::NavMeshShape>();
        ground.size = {30, 1, 30};
        auto& block = world.Create("block");
        block.SetLocalPosition({0, 1, 0});
        auto& obstacle = block.Add<eng::NavMeshShape>();
        obstacle.role = eng::NavMeshShape::Role::Obstacle;
        obstacle.size = {6, 2, 6};
        ASSERT_TRUE(nav->Build(world));
    }

    eng::NavAgent& Spawn(const char* name, glm::vec3 at) {
        auto& o = world.Create(name);
        o.SetLocalPosition(at);
        return o.Add<eng::NavAgent>();
    }

    // The rule that the soldiers' node walking relies on.
    static void ExpectPendingOrKnown(const eng::NavAgent& a) {
        const float d = a.RemainingDistance();
        EXPECT_TRUE(a.PathPending() || std::isfinite(d)) << "remaining " << d;
        EXPECT_TRUE(!a.PathPending() || !a.HasDestination() || d == eng::NavAgent::kUnknown);
    }

    eng::World world;
    eng::Navigation* nav = nullptr;
};

TEST_F(NavLevel, PathsGoAroundTheCarvedObstacle) {
    const auto path = nav->FindPath({-10, 0, 0}, {10, 0, 0});
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the block";
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += glm::distance(path[i - 1], path[i]);
        // Corners keep the agent radius from the block (3 + 0.5), less a voxel.
        EXPECT_GT(std::max(std::abs(path[i].x), std::abs(path[i].z)), 3.2f);
    }
    EXPECT_GT(length, 20.5f);
    EXPECT_LT(length, 26);
    EXPECT_FALSE(nav->ClosestPoint({0, 0, 0}, 1)) << "the block's middle is carved out";
    EXPECT_TRUE(nav->ClosestPoint({10, 0, 10}, 1));
    EXPECT_FALSE(nav->ClosestPoint({100, 0, 0}, 2)) << "off the floor";
}

TEST_F(NavLevel, AgentWalksATwoNodeRouteWithStopAndResume) {
    auto& agent = Spawn("soldier", {-10, 0, -10});
    const glm::vec3 nodes[] = {{10, 0, -10}, {10, 0, 10}};
    EXPECT_EQ(agent.RemainingDistance(), 0) << "no destination yet";
    ASSERT_TRUE(agent.SetDestination(nodes[0]));
    EXPECT_TRUE(agent.PathPending());
    ExpectPendingOrKnown(agent);

    int node = 0, frames = 0;
    bool stoppedOnce = false;
    while (frames++ < 800) {
        world.Step(0.02f);
        ExpectPendingOrKnown(agent);
        if (HasFailure()) return;
        const float d = agent.RemainingDistance();
        if (!agent.PathPending() && frames > 5 && node == 0) {
            EXPECT_NEAR(d, Flat(agent.Owner().Position(), nodes[0]), 0.2f) << "an open straight line";
        }
        if (node == 0 && !stoppedOnce && d < 12) {
            // Stop: no more movement, velocity read as zero, the path stays known.
            stoppedOnce = true;
            agent.Stop();
            agent.SetVelocity(glm::vec3(0.0f));
            const glm::vec3 at = agent.Owner().Position();
            test_support::StepFrames(world, 20, 0.02f);
            EXPECT_LT(glm::distance(agent.Owner().Position(), at), 1e-3f);
            EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
            EXPECT_NEAR(agent.RemainingDistance(), d, 1e-3f);
            agent.Resume();
        }
        if (!agent.PathPending() && d < 0.5f) {
            if (++node == 2) break;
            ASSERT_TRUE(agent.SetDestination(nodes[node]));
            EXPECT_TRUE(agent.PathPending());
        }
        if (node == 1 && glm::length(agent.Velocity()) > 1) {
            // Turned toward where it goes (+z), at its turn speed.
            EXPECT_GT(agent.Owner().Forward().z, 0.0f);
        }
    }
    EXPECT_EQ(node, 2);
    EXPECT_TRUE(stoppedOnce);
    EXPECT_LT(Flat(agent.Owner().Position(), nodes[1]), 0.5f);
    EXPECT_LT(frames, 650) << "40 units at 3.5 units/s (572 frames) and a stop of 20 frames";
    EXPECT_LT(Flat(agent.PathEndPoint(), nodes[1]), 0.05f);
}

TEST_F(NavLevel, RemainingDistanceFollowsTheDetourAroundTheBlock) {
    auto& agent = Spawn("soldier", {-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    EXPECT_EQ(agent.RemainingDistance(), eng::NavAgent::kUnknown) << "pending: not known yet";
    for (int i = 0; i < 3 && agent.PathPending(); ++i)
        world.Step(0.02f);
    ASSERT_FALSE(agent.PathPending());
    const float d = agent.RemainingDistance();
    EXPECT_GT(d, 20.5f);
    EXPECT_LT(d, 26);
}

// An agent asked every frame has its path left measured with the crowd's update; one asked now and
// then measures on the question. Two copies of one walk, one asked each way, must read alike, and
// a new request made after the update's measure reads as pending, not as the old path.
TEST(Navigation, ThePathLeftReadsTheSameWhetherAskedEveryFrameOrNowAndThen) {
    struct Walk {
        eng::World world;
        eng::NavAgent* agent = nullptr;
        Walk() {
            auto& nav = eng::InstallNavigation(world);
            eng::NavMeshSource level;
            level.AddWalkableBox({{0, -0.5f, 0}, {15, 0.5f, 15}});
            level.AddObstacle({{0, 1, 0}, {3, 1, 3}});
            EXPECT_TRUE(nav.Build(level));
            auto& o = world.Create("soldier");
            o.SetLocalPosition({-10, 0, -2});
            agent = &o.Add<eng::NavAgent>();
            agent->SetDestination({10, 0, 2});  // around the block, then across open ground
        }
    };
    Walk everyFrame, nowAndThen;
    int compared = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        everyFrame.world.Step(0.02f);
        nowAndThen.world.Step(0.02f);
        const float d = everyFrame.agent->RemainingDistance();
        if (frame % 10 != 0) continue;
        ASSERT_EQ(d, nowAndThen.agent->RemainingDistance()) << "frame " << frame;
        compared += std::isfinite(d) && d > 0.5f ? 1 : 0;
    }
    EXPECT_GT(compared, 20) << "the walk was measured on its way";
    ASSERT_TRUE(everyFrame.agent->SetDestination({-10, 0, 10}));
    EXPECT_EQ(everyFrame.agent->RemainingDistance(), eng::NavAgent::kUnknown);
    EXPECT_TRUE(everyFrame.agent->PathPending());
}

// What the agent's fields say reaches its crowd entry whenever they change, also mid-walk.
TEST_F(NavLevel, ChangedSpeedAndRadiusReachTheCrowdMidWalk) {
    auto& agent = Spawn("soldier", {-10, 0, -10});
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    test_support::StepFrames(world, 60, 0.02f);
    EXPECT_NEAR(glm::length(agent.Velocity()), agent.speed, 0.1f);
    agent.speed = 1;
    test_support::StepFrames(world, 30, 0.02f);
    EXPECT_NEAR(glm::length(agent.Velocity()), 1, 0.05f);
    // A wide agent coming the other way is steered around by its new radius.
    agent.radius = 2;
    auto& other = Spawn("other", {0, 0, -10});
    ASSERT_TRUE(other.SetDestination({-10, 0, -10}));
    float closest = 100;
    for (int i = 0; i < 300; ++i) {
        world.Step(0.02f);
        closest = std::min(closest, Flat(agent.Owner().Position(), other.Owner().Position()));
    }
    EXPECT_GT(closest, 2.0f) << "they pass further apart than two small agents would";
}

TEST_F(NavLevel, CrowdAgentsDoNotOverlap) {
    // Two files of five walk through each other.
    std::vector<eng::NavAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        const float z = -12 + 1.5f * static_cast<float>(i);
        agents.push_back(&Spawn("west", {-12, 0, z}));
        agents.back()->SetDestination({12, 0, z + 0.3f});
        agents.push_back(&Spawn("east", {12, 0, z + 0.3f}));
        agents.back()->SetDestination({-12, 0, z});
    }
    EXPECT_EQ(nav->AgentCount(), 10u);
    float closest = 100;
    for (int f = 0; f < 500; ++f) {
        world.Step(0.02f);
        for (std::size_t i = 0; i < agents.size(); ++i)
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                const glm::vec3 d = agents[i]->Owner().Position() - agents[j]->Owner().Position();
                closest = std::min(closest, std::hypot(d.x, d.z));
            }
    }
    EXPECT_GT(closest, 0.8f) << "radius 0.5 each: 1.0 apart when touching";
    int arrived = 0;
    for (auto* a : agents)
        arrived += Flat(a->Owner().Position(), a->Destination()) < 1.0f ? 1 : 0;
    EXPECT_GE(arrived, 8);
}

TEST_F(NavLevel, StandingAgentsHoldTheirGroundWhileWalkersGoAroundThem) {
    // A short wall of stopped agents across the way of three walkers.
    std::vector<eng::NavAgent*> standing, walkers;
    for (float z : {-11.2f, -10.0f, -8.8f}) {
        standing.push_back(&Spawn("guard", {-4, 0, z}));
        standing.back()->SetDestination({-4, 0, 10});
        walkers.push_back(&Spawn("walker", {-10, 0, z}));
        walkers.back()->SetDestination({2, 0, z});
    }
    world.Step(0.02f);
    std::vector<glm::vec3> held;
    std::vector<float> left;
    for (auto* g : standing) {
        g->Stop();
        g->SetVelocity(glm::vec3(0.0f));
        held.push_back(g->Owner().Position());
        left.push_back(g->RemainingDistance());
    }
    float closest = 100;
    for (int f = 0; f < 400; ++f) {
        world.Step(0.02f);
        for (auto* w : walkers)
            for (auto* g : standing)
                closest = std::min(closest, Flat(w->Owner().Position(), g->Owner().Position()));
    }
    EXPECT_EQ(nav->StandingCount(), standing.size());
    EXPECT_GT(closest, 0.8f) << "walkers steer around and off the ones who stand";
    for (std::size_t i = 0; i < standing.size(); ++i) {
        EXPECT_EQ(standing[i]->Owner().Position(), held[i]) << "not shoved by the walkers";
        EXPECT_FALSE(standing[i]->PathPending());
        EXPECT_FLOAT_EQ(standing[i]->RemainingDistance(), left[i]) << "the path is kept while standing";
    }
    for (auto* w : walkers)
        EXPECT_LT(Flat(w->Owner().Position(), w->Destination()), 1.0f);

    // Resumed, they walk on; one given a new destination while stopped plans and keeps standing.
    standing[0]->Resume();
    standing[1]->SetDestination({-10, 0, -10});
    test_support::StepFrames(world, 50, 0.02f);
    EXPECT_GT(Flat(standing[0]->Owner().Position(), held[0]), 0.5f);
    EXPECT_FALSE(standing[1]->PathPending());
    EXPECT_TRUE(std::isfinite(standing[1]->RemainingDistance()));
    EXPECT_LT(Flat(standing[1]->Owner().Position(), held[1]), 0.05f);
    EXPECT_EQ(nav->StandingCount(), 2u);
}

// Agents that come onto the mesh in the middle of an update can find the crowd full; it is made
// anew there and then, and those who stand must still sit the update out in the new one.
TEST_F(NavLevel, ACrowdMadeAnewInTheMiddleOfAnUpdateKeepsTheStandingOnesStanding) {
    eng::NavMeshSettings small;
    small.maxAgents = 1;  // room for the agents there are and 16 more
    ASSERT_TRUE(nav->Build(world, small));
    auto& guard = Spawn("guard", {-10, 0, -10});
    guard.Stop();
    std::vector<eng::NavAgent*> late;
    for (int i = 0; i < 15; ++i) {
        Spawn("walker", {-12 + 1.5f * static_cast<float>(i), 0, 10}).SetDestination({10, 0, 10});
        late.push_back(&Spawn("late", {100, 0, 100}));  // off the mesh: joins once moved onto it
    }
    world.Step(0.02f);
    const glm::vec3 held = guard.Owner().Position();
    ASSERT_EQ(nav->StandingCount(), 1u);
    for (std::size_t i = 0; i < late.size(); ++i)
        late[i]->Owner().SetPosition({-12 + 1.5f * static_cast<float>(i), 0, -5});
    world.Step(0.02f);
    EXPECT_EQ(nav->AgentCount(), 31u);
    EXPECT_EQ(nav->StandingCount(), 1u);
    EXPECT_EQ(guard.Owner().Position(), held);
    world.Step(0.02f);
    EXPECT_EQ(nav->StandingCount(), 1u);
    EXPECT_EQ(guard.Owner().Position(), held);
}

TEST_F(NavLevel, AgentsLeaveWithTheirObjectsAndRejoinANewMesh) {
    auto& a = Spawn("a", {-10, 0, -10});
    auto& b = Spawn("b", {-8, 0, -10});
    EXPECT_EQ(nav->AgentCount(), 2u);
    world.Destroy(b.Owner());
    world.Step(0.02f);
    EXPECT_EQ(nav->AgentCount(), 1u);
    a.Owner().SetActive(false);
    EXPECT_EQ(nav->AgentCount(), 0u);
    a.Owner().SetActive(true);
    EXPECT_EQ(nav->AgentCount(), 1u);

    // Moving the transform by hand teleports; Warp does the same and keeps the destination.
    a.Owner().SetPosition({5, 0, 10});
    world.Step(0.02f);
    EXPECT_LT(Flat(a.Owner().Position(), glm::vec3(5, 0, 10)), 0.01f);
    ASSERT_TRUE(a.SetDestination({-10, 0, 10}));
    ASSERT_TRUE(a.Warp({10, 0, 10}));
    EXPECT_TRUE(a.PathPending());
    EXPECT_FALSE(a.Warp({100, 0, 0}));

    ASSERT_TRUE(nav->Build(world));
    EXPECT_EQ(nav->AgentCount(), 1u);
    EXPECT_TRUE(a.HasDestination());
    ExpectPendingOrKnown(a);
}

TEST_F(NavLevel, OffMeshAgentsAndUnreachableDestinationsAreNeverAStaleZero) {
    eng::LogCapture log;
    auto& lost = Spawn("lost", {100, 0, 100});
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_TRUE(log.Contains("not on the navigation mesh"));
    EXPECT_FALSE(lost.SetDestination({0, 0, 10}));
    EXPECT_FALSE(lost.PathPending());
    EXPECT_EQ(lost.RemainingDistance(), eng::NavAgent::kUnknown);

    auto& agent = Spawn("soldier", {-10, 0, -10});
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
    EXPECT_EQ(agent.RemainingDistance(), eng::NavAgent::kUnknown);
    world.Step(0.02f);
    EXPECT_EQ(agent.RemainingDistance(), eng::NavAgent::kUnknown);
}

// A level played again builds from the same geometry and gets the mesh it had; any change to the
// geometry or the build's settings makes a new one.
TEST(Navigation, ABuildFromTheSameGeometryGivesTheSameMeshAndAnyChangeANewOne) {
    const auto level = [](float blockZ, bool block) {
        eng::NavMeshSource s;
        s.AddWalkableBox({{0, -0.5f, 0}, {15, 0.5f, 15}});
        if (block) s.AddObstacle({{0, 1, blockZ}, {3, 1, 3}});
        return s;
    };
    eng::World world;
    auto& nav = eng::InstallNavigation(world);
    ASSERT_TRUE(nav.Build(level(0, true)));
    const auto around = nav.FindPath({-10, 0, 0}, {10, 0, 0});
    ASSERT_GE(around.size(), 3u);

    struct Case {
        const char* what;
        eng::NavMeshSource source;
        eng::NavMeshSettings settings;
        bool straight;  // the block is out of the way
    };
    eng::NavMeshSettings wide;
    wide.agentRadius = 1.5f;
    const Case cases[] = {
        {"no block", level(0, false), {}, true},
        {"the block moved aside", level(10, true), {}, true},
        {"the first level again", level(0, true), {}, false},
        {"a wider agent", level(0, true), wide, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(nav.Build(c.source, c.settings));
        const auto path = nav.FindPath({-10, 0, 0}, {10, 0, 0});
        ASSERT_FALSE(path.empty());
        if (c.straight) {
            EXPECT_EQ(path.size(), 2u);
            EXPECT_FALSE(nav.ClosestPoint({0, 0, 0}, 0.1f) == std::nullopt);
        } else if (c.settings.agentRadius == wide.agentRadius) {
            EXPECT_FALSE(nav.ClosestPoint({0, 0, 4}, 0.1f)) << "a metre off the block is too near";
        } else {
            EXPECT_EQ(path, around);
            EXPECT_FALSE(nav.ClosestPoint({0, 0, 0}, 1));
            EXPECT_TRUE(nav.ClosestPoint({0, 0, 4}, 0.1f));
        }
    }
}

TEST(Navigation, NothingWalkableIsLoggedAndLeavesNoMesh) {
    eng::World world;
    auto& nav = eng::InstallNavigation(world);
    eng::LogCapture log;
    EXPECT_FALSE(nav.Build(world));
    EXPECT_TRUE(log.Contains("no walkable geometry"));
    eng::NavMeshSource wall;
    wall.AddWalkableBox({{0, 5, 0}, {0.05f, 5, 10}});  // too thin and too steep to stand on
    EXPECT_FALSE(nav.Build(wall));
    EXPECT_FALSE(nav.HasMesh());
    auto& agent = world.Create("a").Add<eng::NavAgent>();
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    world.Step(0.02f);
    EXPECT_EQ(agent.RemainingDistance(), eng::NavAgent::kUnknown);
}

}  // namespace

// A ground is refused before any voxel is made when it holds more cells than one build takes; the
// loaders ask the same question of a level's ground.
TEST(Navigation, AGroundBeyondOneBuildIsRefusedWithTheReasonTheSizeCheckGives) {
    const auto problem = eng::NavMeshSizeProblem({1640, 1640});
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem,
              "too large for a navigation mesh: 8200 x 8200 cells of 0.2 units, more than the "
              "67108864 of one build");
    EXPECT_FALSE(eng::NavMeshSizeProblem({1638, 1638}));
    EXPECT_FALSE(eng::NavMeshSizeProblem({100000, 1}));
    EXPECT_TRUE(eng::NavMeshSizeProblem({1e30f, 1e30f}));
    eng::NavMeshSource ground;
    ground.AddWalkableBox({{0, -0.1f, 0}, {820, 0.1f, 820}});
    eng::Navigation nav;
    eng::LogCapture log;
    EXPECT_FALSE(nav.Build(ground));
    EXPECT_TRUE(log.Contains(*problem));
}
