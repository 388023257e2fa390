/*
 * Checks the order in which an event calls its listeners and when a listener stops being called:
 * by disconnecting, by leaving a scope, or because its owning component was destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Listener : eng::Component {};

TEST(Event, RunsInOrderWithBoundListenersFirst) {
    eng::World world;
    auto& owner = world.Create("o").Add<Listener>();
    eng::Event<int> e;
    std::vector<std::string> calls;
    e.Add([&](int v) { calls.push_back("code1:" + std::to_string(v)); });
    // Added second but called first: bound listeners run ahead of the others, which keep the order
    // they were added in.
    e.AddBound(&owner, [&](int) { calls.push_back("bound"); });
    e.Add(&owner, [&](int) { calls.push_back("code2"); });
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"bound", "code1:7", "code2"}));
}

TEST(Event, ChangesDuringARaiseApplyToLaterRaises) {
    eng::Event<> e;
    int first = 0, added = 0;
    eng::Connection self;
    // The lambda holds self by reference, so it sees the connection assigned here by the time
    // Invoke runs it.
    self = e.Add([&] {
        ++first;
        self.Disconnect();
        e.Add([&] { ++added; });
    });
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0) << "added during the raise: not called by it";
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

TEST(Event, StaticListOutlivingTheSceneNeverCallsADestroyedListener) {
    static eng::Event<> saveTriggered;  // like a run-long list that widgets never leave
    int calls = 0;
    {
        eng::World world;
        auto& widget = world.Create("w").Add<Listener>();
        saveTriggered.Add(&widget, [&] { ++calls; });
        saveTriggered.Invoke();
        EXPECT_EQ(calls, 1);
        world.Destroy(widget.Owner());
        world.Step(0.016f);
        // The owner is gone after the step, so its listener is skipped although nobody
        // disconnected it.
        saveTriggered.Invoke();
        EXPECT_EQ(calls, 1);
    }
    saveTriggered.Invoke();  // the world is gone too
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(saveTriggered.Count(), 0u);
}

TEST(Event, ScopedConnectionsDisconnectWhenCleared) {
    eng::Event<> e;
    int calls = 0;
    {
        // Leaving the block destroys subs, which disconnects the listener.
        eng::ScopedConnections subs;
        subs += e.Add([&] { ++calls; });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
