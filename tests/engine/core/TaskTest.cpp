/*
 * Tests tasks, which carry a value or a failure text from a TaskSource to whoever awaits it.
 * Completing the source on the test's own thread resumes an awaiting task within that call, while
 * completing it on a worker only posts the result for the next world step to deliver.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"

namespace {

eng::Task<int> AddOne(eng::Task<int> source) {
    auto r = co_await source;
    // Failures leave here, before Value() is read. The prefix proves that the report passed
    // through: "code 1100" becomes "upstream: code 1100".
    if (!r.Ok()) co_return eng::Failure{"upstream: " + r.Error()};
    co_return r.Value() + 1;
}

TEST(Task, StartsEagerlyAndResumesWhenTheSourceCompletes) {
    eng::TaskSource<int> source;
    auto task = AddOne(source.GetTask());
    EXPECT_FALSE(task.Finished());
    source.Complete(41);
    ASSERT_TRUE(task.Finished());
    EXPECT_EQ(task.Outcome().Value(), 42);
}

TEST(Task, FailureCarriesTheReport) {
    eng::TaskSource<int> source;
    auto task = AddOne(source.GetTask());
    source.Fail("code 1100");
    ASSERT_TRUE(task.Finished());
    EXPECT_FALSE(task.Outcome().Ok());
    EXPECT_EQ(task.Outcome().Error(), "upstream: code 1100");
}

TEST(Task, ResultFromAnotherThreadArrivesOnTheMainLoop) {
    eng::World world;
    eng::TaskSource<int> source;
    auto task = AddOne(source.GetTask());
    // The lambda's copy of the source completes the same task. Joining first means Complete has
    // already returned, so an unfinished task can only be waiting for the main loop.
    std::thread([source] { source.Complete(1); }).join();
    EXPECT_FALSE(task.Finished()) << "posted, not run on the worker";
    world.Step(0.016f);
    ASSERT_TRUE(task.Finished());
    EXPECT_EQ(task.Outcome().Value(), 2);
}

TEST(Task, WhenBothWaitsForBothAndReportsTheFirstFailure) {
    eng::TaskSource<int> a;
    eng::TaskSource<std::string> b;
    auto both = eng::WhenBoth(a.GetTask(), b.GetTask());
    // The failure arrives first, yet the pair stays open until the other task has ended too.
    b.Fail("time fetch failed");
    EXPECT_FALSE(both.Finished());
    a.Complete(3);
    ASSERT_TRUE(both.Finished());
    EXPECT_EQ(both.Outcome().Error(), "time fetch failed");
}

TEST(Task, RoutineWaitsForATask) {
    struct Waiter : eng::Component {
        int got = 0;
        // Taken by value so that the task lives in the coroutine frame across the wait and its
        // outcome can be read afterwards.
        eng::Routine Run(eng::Task<int> t) {
            co_await eng::WaitFor(t);
            got = t.Outcome().Value();
        }
    };
    eng::World world;
    auto& w = world.Create("w").Add<Waiter>();
    eng::TaskSource<int> s;
    w.StartRoutine(w.Run(s.GetTask()));
    world.Step(0.016f);
    s.Complete(5);
    world.Step(0.016f);
    EXPECT_EQ(w.got, 5);
}

}  // namespace
