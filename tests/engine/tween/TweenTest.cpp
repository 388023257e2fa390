/*
 * Steps a world by fixed frame times and compares animated floats, object transforms and callback
 * logs with values worked out from the timeline. Tweens and sequences come from the manager that
 * the fixture installs in its world, and they advance as frames are run. Linear easing keeps most
 * values proportional to elapsed time, so a mismatch points to timing rather than to the curve.
 * The named easing curves are also checked directly, without a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "tests/support/Frames.h"

namespace {

// The world is declared before the manager reference because members initialize in declaration
// order and Install needs a constructed world.
struct Fixture {
    eng::World world;
    eng::TweenManager& tweens = eng::TweenManager::Install(world);
    void Run(int frames, float dt = 0.1f) { test_support::StepFrames(world, frames, dt); }
};

// Both lambdas hold v by reference, so the float must stay alive and in place for as long as the
// tween may read or write it.
eng::Tween Linear(eng::TweenManager& tweens, float& v, float to, float duration) {
    return tweens.To([&v] { return v; }, [&v](float x) { v = x; }, to, duration).SetEase(eng::Ease::Linear);
}

// a: 0->1 over 1 s; b joins it (0->10 over 0.5 s); c is inserted at 0.3 s (0->5 over 0.2 s); twice.
struct ThreeTrack {
    // The tweens refer to these members directly, so a ThreeTrack must not be copied or moved
    // while its sequence runs.
    float a = 0, b = 0, c = 0;
    eng::Sequence seq;
    ThreeTrack(eng::TweenManager& tweens) {
        seq = tweens.NewSequence()
                  .Append(Linear(tweens, a, 1, 1))
                  .Join(Linear(tweens, b, 10, 0.5f))
                  .Insert(0.3f, Linear(tweens, c, 5, 0.2f))
                  .SetLoops(2);
    }
};

TEST(Sequence, JoinInsertAndLoopFollowTheTimeline) {
    Fixture f;
    ThreeTrack t(f.tweens);
    f.Run(4);  // 0.4 s
    // At 0.4 s, b is 0.4 / 0.5 of the way to 10, which is 8, and c has run 0.1 s of its 0.2 s,
    // which gives 2.5.
    EXPECT_NEAR(t.a, 0.4f, 1e-4);
    EXPECT_NEAR(t.b, 8.0f, 1e-4);
    EXPECT_NEAR(t.c, 2.5f, 1e-4);
    f.Run(8);  // 1.2 s: second loop started over
    EXPECT_NEAR(t.a, 0.2f, 1e-4);
    EXPECT_NEAR(t.b, 4.0f, 1e-4);
    // The second loop is only 0.2 s in, before c's insertion point at 0.3 s, so c must be back at
    // its start value instead of keeping the 5 it reached in the first loop.
    EXPECT_NEAR(t.c, 0.0f, 1e-4);
    EXPECT_TRUE(t.seq.IsActive());
    f.Run(9);  // past 2 s
    EXPECT_FLOAT_EQ(t.a, 1);
    EXPECT_FLOAT_EQ(t.b, 10);
    EXPECT_FLOAT_EQ(t.c, 5);
    EXPECT_FALSE(t.seq.IsActive());
}

TEST(Sequence, GameTimeHoldsAtTimeScaleZeroWhileRealTimeRuns) {
    Fixture f;
    ThreeTrack game(f.tweens);
    ThreeTrack real(f.tweens);
    // With true, this sequence follows real time and ignores the time scale; the other one keeps
    // the default game time.
    real.seq.SetUpdate(true);
    f.world.SetTimeScale(0);
    f.Run(4);
    EXPECT_EQ(game.a, 0);
    EXPECT_EQ(game.c, 0);
    EXPECT_NEAR(real.a, 0.4f, 1e-4);
    EXPECT_NEAR(real.c, 2.5f, 1e-4);
    f.world.SetTimeScale(1);
    f.Run(4);
    EXPECT_NEAR(game.a, 0.4f, 1e-4);
    EXPECT_NEAR(game.c, 2.5f, 1e-4);
}

TEST(Sequence, CallbacksIntervalsAndStepCompletes) {
    Fixture f;
    std::vector<std::string> calls;
    float v = 0;
    // Before the prepend, the callbacks and tween end fall at 0, 0.2, 0.3 and 0.4 s.
    // PrependInterval shifts everything already placed by 0.1 s, including the inserted callback,
    // so one loop lasts 0.5 s.
    f.tweens.NewSequence()
        .AppendCallback([&] { calls.push_back("start"); })
        .Append(Linear(f.tweens, v, 1, 0.2f).OnComplete([&] { calls.push_back("tween"); }))
        .AppendInterval(0.2f)
        .InsertCallback(0.3f, [&] { calls.push_back("mid"); })
        .AppendCallback([&] { calls.push_back("end"); })
        .PrependInterval(0.1f)
        .SetLoops(2)
        .OnStepComplete([&] { calls.push_back("loop"); })
        .OnComplete([&] { calls.push_back("done"); });
    f.Run(2, 0.25f);  // 0.5 s: start at 0.1, tween ends 0.3, mid 0.4
    // The "end" callback sits exactly on the 0.5 s loop boundary and is expected from the next
    // frame, together with the loop's step callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "tween", "mid"}));
    calls.clear();
    f.Run(1, 0.25f);  // 0.75 s: the first loop ended at 0.5, the second is at 0.25
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "loop", "start"}));
    calls.clear();
    f.Run(2, 0.25f);
    // The clock passes the end at 1 s. The last loop still reports its step before the whole
    // sequence reports completion.
    EXPECT_EQ(calls, (std::vector<std::string>{"tween", "mid", "end", "loop", "done"}));
}

TEST(Tween, LoopTypes) {
    struct Case {
        eng::LoopType type;
        float at15;  // value after 1.5 loops of 0 -> 1
        float end;   // after two loops
    };
    // Halfway through the second loop, Restart is at 0.5 on the way up and Yoyo at 0.5 on the way
    // down, while Incremental starts that loop from 1 and so reaches 1.5.
    for (const Case c : {Case{eng::LoopType::Restart, 0.5f, 1}, Case{eng::LoopType::Yoyo, 0.5f, 0},
                         Case{eng::LoopType::Incremental, 1.5f, 2}}) {
        Fixture f;
        float v = 0;
        Linear(f.tweens, v, 1, 1).SetLoops(2, c.type);
        f.Run(15);
        EXPECT_NEAR(v, c.at15, 1e-4) << static_cast<int>(c.type);
        f.Run(10);
        EXPECT_NEAR(v, c.end, 1e-4) << static_cast<int>(c.type);
    }
}

TEST(Tween, DelayEaseAndEndlessLoops) {
    Fixture f;
    float eased = 0, endless = 0;
    int steps = 0;
    f.tweens.To([&] { return eased; }, [&](float x) { eased = x; }, 1.0f, 1.0f)
        .SetDelay(0.5f)
        .SetEase(eng::Ease::InQuad);
    auto loop = Linear(f.tweens, endless, 1, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    f.Run(10);  // 1 s: 0.5 s past the delay
    // Half of the one-second duration has passed since the delay, and InQuad squares it: 0.5 * 0.5
    // = 0.25.
    EXPECT_NEAR(eased, 0.25f, 1e-4);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(loop.IsActive());
    // A tween that loops forever has no finite length and reports a negative duration.
    EXPECT_LT(loop.Duration(), 0);
    loop.Kill();
    EXPECT_FALSE(loop.IsActive());
}

TEST(Tween, KillWithoutCompletingSkipsTheCompletion) {
    Fixture f;
    float a = 0, b = 0;
    int completed = 0, killed = 0;
    auto ta = Linear(f.tweens, a, 1, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    auto tb = Linear(f.tweens, b, 1, 1).OnComplete([&] { ++completed; });
    f.Run(3);
    // A plain Kill leaves the value where it stands and runs OnKill but not OnComplete. Kill(true)
    // first jumps to the end value and runs OnComplete, so only b's completion is counted.
    ta.Kill();
    tb.Kill(true);
    EXPECT_NEAR(a, 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    f.Run(10);
    EXPECT_NEAR(a, 0.3f, 1e-4);
}

TEST(Tween, StaleHandleNeverKillsTheTweenInItsSlot) {
    Fixture f;
    float a = 0, b = 0;
    auto old = Linear(f.tweens, a, 1, 0.2f);
    f.Run(3);
    ASSERT_FALSE(old.IsActive());
    auto fresh = Linear(f.tweens, b, 1, 1);
    // The first tween ended after 0.2 s, so its handle is stale. Neither form of Kill may reach
    // the newer tween, even if that one has taken over the same storage.
    old.Kill();
    old.Kill(true);
    EXPECT_TRUE(fresh.IsActive());
    f.Run(5);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    EXPECT_FALSE(old == fresh);
}

TEST(Tween, DestroyedTargetKillsItsTweensSafely) {
    Fixture f;
    auto& obj = f.world.Create("mover");
    auto move = f.tweens.Move(obj, glm::vec3(10, 0, 0), 1).SetEase(eng::Ease::Linear);
    float v = 0;
    // This sequence animates a plain float, so only SetTarget ties its life to the object.
    auto seq = f.tweens.NewSequence().Append(Linear(f.tweens, v, 1, 1)).SetTarget(&obj);
    f.Run(2);
    EXPECT_NEAR(obj.Position().x, 2.0f, 1e-3);
    // The id is read before Destroy so that the last check can ask about the target without
    // touching the object again.
    const auto id = obj.Id();
    f.world.Destroy(obj);
    f.Run(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(f.tweens.KillTarget(id), 0);
}

TEST(Tween, ShortcutsMoveScaleAndFade) {
    Fixture f;
    auto& parent = f.world.Create("parent");
    parent.SetLocalPosition({100, 0, 0});
    auto& child = f.world.Create("child", &parent);
    auto& group = child.Add<eng::ui::InputGroup>();
    f.tweens.MoveLocal(child, {0, 10, 0}, 1).SetEase(eng::Ease::Linear);
    f.tweens.Scale(child, 3, 1).SetEase(eng::Ease::Linear);
    eng::Fade(f.tweens, group, 0, 1).SetEase(eng::Ease::Linear);
    f.Run(5);
    // The tween moves the child in its parent's space: y is halfway to 10, and the world x of 100
    // comes from the parent alone.
    EXPECT_NEAR(child.Position().y, 5, 1e-4);
    EXPECT_NEAR(child.Position().x, 100, 1e-4);
    EXPECT_NEAR(child.LocalScale().z, 2, 1e-4);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
    // Move and scale are registered on the object, but the fade is registered on the group
    // component, so each target has to be killed separately.
    EXPECT_EQ(f.tweens.KillTarget(&child), 2);
    EXPECT_EQ(f.tweens.KillTarget(&group), 1);
}

TEST(Tween, KillTargetAndCapacityThatGrows) {
    Fixture f;
    f.tweens.SetCapacity(2, 1);
    EXPECT_EQ(f.tweens.TweenCapacity(), 200) << "a reservation only grows";
    auto& obj = f.world.Create("o");
    // The vector gets its full size up front because the tweens keep references to its elements;
    // growing it later would leave them dangling. 300 tweens also exceed the capacity of 200.
    std::vector<float> values(300, 0);
    for (auto& v : values)
        Linear(f.tweens, v, 1, 1).SetTarget(&obj);
    f.Run(1);
    EXPECT_EQ(f.tweens.ActiveTweens(), 300);
    EXPECT_NEAR(values.back(), 0.1f, 1e-4);
    // Killing with completion puts the values at their exact end, although only 0.1 s has run.
    EXPECT_EQ(f.tweens.KillTarget(&obj, true), 300);
    EXPECT_EQ(values.front(), 1);
    EXPECT_EQ(f.tweens.ActiveTweens(), 0);
}

TEST(Ease, NamedCurvesStartAtZeroEndAtOne) {
    // The loop casts integers back to Ease, so it relies on the named curves having consecutive
    // values from Linear to InOutBounce.
    for (int i = static_cast<int>(eng::Ease::Linear); i <= static_cast<int>(eng::Ease::InOutBounce); ++i) {
        const auto e = static_cast<eng::Ease>(i);
        EXPECT_NEAR(eng::Evaluate(e, 0), 0, 1e-3) << eng::NameOf(e);
        EXPECT_NEAR(eng::Evaluate(e, 1), 1, 1e-3) << eng::NameOf(e);
        EXPECT_EQ(eng::EaseFromName(eng::NameOf(e)), e);
    }
    EXPECT_NEAR(eng::Evaluate(eng::Ease::InQuad, 0.5f), 0.25f, 1e-5);
    // OutCubic at the middle is 1 - 0.5 * 0.5 * 0.5 = 0.875.
    EXPECT_NEAR(eng::Evaluate(eng::Ease::OutCubic, 0.5f), 0.875f, 1e-5);
    EXPECT_NEAR(eng::Evaluate(eng::Ease::InOutSine, 0.5f), 0.5f, 1e-5);
    EXPECT_LT(eng::Evaluate(eng::Ease::InBack, 0.2f), 0) << "back overshoots";
    EXPECT_EQ(eng::EaseFromName("inoutquad"), eng::Ease::InOutQuad);
    EXPECT_FALSE(eng::EaseFromName("Wobble"));
}

TEST(Ease, CurveFunction) {
    Fixture f;
    float v = 0;
    // A custom function replaces the named curve. This one is a step at half time, so v is still 0
    // at 0.4 s and already 10 at 0.6 s.
    Linear(f.tweens, v, 10, 1).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    f.Run(4);
    EXPECT_EQ(v, 0);
    f.Run(2);
    EXPECT_EQ(v, 10);
}

}  // namespace
