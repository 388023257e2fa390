/*
 * Checks when coroutines started on a component run, wait and end while the test steps a world by
 * hand. Host's routines append to its log on either side of each await, so the log's size and
 * order show how far a routine has come. StartRoutine runs the body up to its first wait, and the
 * later parts run inside stepped frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/Frames.h"

namespace {

struct Host : eng::Component {
    std::vector<std::string> log;
    eng::Routine Waits(double game, double real) {
        log.push_back("begin");
        co_await eng::Seconds(game);
        log.push_back("game");
        co_await eng::RealSeconds(real);
        log.push_back("real");
    }
    eng::Routine Inner() {
        log.push_back("inner-first");
        co_await eng::NextFrame();
        log.push_back("inner-second");
    }
    eng::Routine Outer() {
        log.push_back("outer-first");
        co_await Inner();
        log.push_back("outer-after");
    }
    eng::Routine Forever() {
        for (;;) {
            co_await eng::NextFrame();
            log.push_back("tick");
        }
    }
};

struct RoutineFixture : ::testing::Test {
    eng::World world;
    // Needs the world, so it must stay declared after it: members are initialised in declaration
    // order.
    Host& host = world.Create("host").Add<Host>();
    void Frames(int n, float dt = 0.1f) { test_support::StepFrames(world, n, dt); }
};

TEST_F(RoutineFixture, GameTimeWaitsHoldAtScaleZeroWhileRealTimeWaitsRun) {
    host.StartRoutine(host.Waits(0.3, 0.3));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"})) << "the first step runs at once";
    world.SetTimeScale(0);
    // Ten frames of 0.1 s are a full second of real time, yet the 0.3 s game wait does not move.
    Frames(10);
    EXPECT_EQ(host.log.size(), 1u);
    world.SetTimeScale(1);
    // 3 x 0.1 s at scale 1 ends the game wait, and the real-time wait begins in that third frame.
    Frames(3);
    ASSERT_EQ(host.log.size(), 2u);
    world.SetTimeScale(0);
    // 0.2 s of real time is still short of 0.3; the one frame after these completes it.
    Frames(2);
    EXPECT_EQ(host.log.size(), 2u);
    Frames(1);
    EXPECT_EQ(host.log.back(), "real") << "real time runs at scale 0";
}

TEST_F(RoutineFixture, NestedRoutineRunsAtOnceAndIsAwaited) {
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer-first", "inner-first"}));
    // One frame is enough for both: when Inner ends, Outer goes on in the same frame.
    Frames(1);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"outer-first", "inner-first", "inner-second", "outer-after"}));
}

TEST_F(RoutineFixture, StopsWhenHiddenOrDestroyed) {
    host.StartRoutine(host.Forever());
    Frames(2);
    EXPECT_EQ(host.log.size(), 2u);
    host.Owner().SetActive(false);
    Frames(3);
    host.Owner().SetActive(true);
    Frames(3);
    EXPECT_EQ(host.log.size(), 2u) << "hiding ended it for good";

    host.StartRoutine(host.Forever());
    world.Destroy(host.Owner());
    Frames(3);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(RoutineFixture, ARoutineThatHidesItsOwnObjectEndsSafely) {
    struct SelfHider : eng::Component {
        int after = 0;
        eng::Routine Run() {
            co_await eng::NextFrame();
            Owner().SetActive(false);
            ++after;  // the frame lives until this step returns
            co_await eng::NextFrame();
            ++after;
        }
    };
    auto& h = world.Create("h").Add<SelfHider>();
    h.StartRoutine(h.Run());
    Frames(3);
    // The increment right after hiding still runs; the one behind the next wait never does.
    EXPECT_EQ(h.after, 1);
}

TEST_F(RoutineFixture, HiddenObjectCannotStartARoutine) {
    eng::LogCapture logs;
    host.Owner().SetActive(false);
    // An id of 0 tells the caller that no routine was started.
    EXPECT_EQ(host.StartRoutine(host.Forever()), 0u);
    EXPECT_EQ(logs.Count(eng::LogLevel::Error, "Routine not started"), 1u);
}

}  // namespace
