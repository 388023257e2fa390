/*
 * Checks the game's tween components by starting them, stepping the world and reading the
 * transform, text or event counts they leave behind. Make creates an object with the wanted
 * component, with or without a RectTransform, and Run advances time in steps of 0.05 s. Between
 * them the tests cover when a start is accepted, which place or scale a run begins from, how
 * pausing and hiding affect it, and how one tween sets off another on its target.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Tweens/MoveTween.h"
#include "game/Scripts/Tweens/ScaleTween.h"
#include "game/Scripts/Tweens/TargetTween.h"
#include "game/Scripts/Tweens/TextTween.h"
#include "tests/support/Frames.h"

namespace selvane::keldwyn::core {
namespace {

class Tweens : public ::testing::Test {
protected:
    void SetUp() override { eng::TweenManager::Install(world); }
    void Run(float seconds, float dt = 0.05f) { test_support::StepSeconds(world, seconds, dt); }
    template <class T>
    T& Make(const std::string& name, bool rect = true) {
        // A new object is created on each call, even for a name already used, so the loops below
        // begin each case with a fresh component.
        eng::Object& o = world.Create(name);
        if (rect) o.Add<eng::ui::RectTransform>();
        return o.Add<T>();
    }

    eng::World world;
};

TEST_F(Tweens, StartGateAcceptsOneStartPerDelay) {
    auto& pulse = Make<tween::ScaleTween>("Pulse");
    pulse.delayBetweenTwoStartCall = 1;
    int starts = 0;
    pulse.onStepStartEvent.Add([&] { ++starts; });
    pulse.StartSequence();
    Run(0.5f);
    pulse.StartSequence();
    EXPECT_EQ(starts, 1);
    // The third call comes 1.1 s after the accepted start but only 0.6 s after the refused one. It
    // is let through, so a refused call does not restart the delay.
    Run(0.6f);
    pulse.StartSequence();
    EXPECT_EQ(starts, 2);
}

TEST_F(Tweens, EndlessPulseRunsUntilStoppedThenSnapsBackToItsCreationScale) {
    eng::Object& o = world.Create("Button");
    // The scale is set before the component is added, so 2 is its creation scale and the tween
    // values multiply it: 1 shows as 2.0 and 1.3 as 2.6.
    o.SetLocalScale(glm::vec3(2.0f));
    auto& pulse = o.Add<tween::ScaleTween>();
    pulse.startValue = 1;
    pulse.endValue = 1.3f;
    pulse.loopAmount = -1;
    pulse.duration = 0.5f;
    int cycles = 0;
    pulse.onStepCompleteEvent.Add([&] { ++cycles; });
    pulse.StartSequence();
    EXPECT_FLOAT_EQ(o.LocalScale().x, 2.0f);
    // At 0.5 s a cycle, 1.75 s is three full cycles and half of a fourth. Half way between 1 and
    // 1.3 is 1.15, which gives a scale of 2.3.
    Run(1.75f);
    EXPECT_EQ(cycles, 3);
    EXPECT_NEAR(o.LocalScale().x, 2.0f * 1.15f, 1e-3);
    EXPECT_TRUE(pulse.IsRunning());
    // The scale is back at 2 without a frame in between, and the later run shows that no leftover
    // step changes it.
    pulse.StopSequence();
    EXPECT_FALSE(pulse.IsRunning());
    EXPECT_FLOAT_EQ(o.LocalScale().x, 2.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(o.LocalScale().x, 2.0f);
}

TEST_F(Tweens, MoveTweenWorksFromTheSamePlaceEveryStart) {
    struct Case {
        bool fromPosition;
        EMoveAxis axis;
        float move;
        glm::vec2 first, last;
    };
    // Without the flag the panel ends at its own place and starts 200 below it, 20 - 200 = -180.
    // With the flag it starts at its own place and ends 50 to the right, 10 + 50 = 60.
    for (const Case& c : {Case{false, EMoveAxis::Vertical, 200, {10, -180}, {10, 20}},
                          Case{true, EMoveAxis::Horizontal, 50, {10, 20}, {60, 20}}}) {
        auto& slide = Make<MoveTween>("Panel");
        auto* rect = slide.Owner().Get<eng::ui::RectTransform>();
        rect->anchoredPosition = {10, 20};
        slide.startFromTransformPosition = c.fromPosition;
        slide.moveAxis = c.axis;
        slide.moveValue = c.move;
        // The second round catches a tween that takes its current position as the base: the
        // horizontal case would then run from 60 to 110.
        for (int start = 0; start < 2; ++start) {
            slide.StartSequence();
            EXPECT_EQ(rect->anchoredPosition, c.first) << c.move << " start " << start;
            Run(0.55f);
            EXPECT_EQ(rect->anchoredPosition, c.last) << c.move << " start " << start;
        }
    }
}

TEST_F(Tweens, MoveTweenWithoutAnElementLogsOnceAndMovesNothing) {
    auto& slide = Make<MoveTween>("Loose", false);
    slide.moveValue = 100;
    int steps = 0;
    slide.onValueChangedEvent.Add([&](float) { ++steps; });
    eng::LogCapture log;
    slide.StartSequence();
    Run(0.6f);
    slide.StartSequence();
    Run(0.6f);
    // Two starts, one message: the search for a target is not reported again on the second start.
    EXPECT_EQ(log.Count("No tween target on Loose"), 1u);
    EXPECT_TRUE(slide.hasDefaultPosition);
    EXPECT_GT(steps, 0) << "the value still runs; only the move is skipped";
    EXPECT_EQ(slide.Owner().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(Tweens, TextTweenShowsTheValueTruncated) {
    // The values tell truncation apart from its neighbours: rounding would turn 36.99 into 37, and
    // rounding down would turn -2.5 into -3.
    for (const auto& [end, shown] :
         {std::pair{37.0f, "37"}, std::pair{36.99f, "36"}, std::pair{-2.5f, "-2"}}) {
        auto& counter = Make<TextTween>("Counter");
        auto& text = counter.Owner().Add<eng::ui::Text>();
        counter.text = &text;
        counter.Init(0, end);
        Run(0.55f);
        EXPECT_EQ(text.text, shown) << end;
    }
}

TEST_F(Tweens, IndependentUpdateRunsWhilePausedButItsStartingDelayWaitsInGameTime) {
    auto& pulse = Make<tween::ScaleTween>("Pulse");
    pulse.isIndependentUpdate = true;
    pulse.startingDelay = 0.2f;
    pulse.startValue = 1;
    pulse.endValue = 2;
    world.SetTimeScale(0);
    pulse.StartSequence();
    Run(1.0f);
    EXPECT_FALSE(pulse.IsRunning()) << "the delay is held by the pause";
    world.SetTimeScale(1);
    // The 0.2 s delay begins to pass only now. Once the sequence is running the game is paused
    // again, and the pulse must still reach its end value.
    Run(0.25f);
    ASSERT_TRUE(pulse.IsRunning());
    world.SetTimeScale(0);
    Run(0.6f);
    EXPECT_FLOAT_EQ(pulse.Owner().LocalScale().x, 2.0f);
}

TEST_F(Tweens, HiddenObjectStopsItsSequenceAndDropsADelayedStart) {
    auto& pulse = Make<tween::ScaleTween>("Pulse");
    pulse.startingDelay = 0.3f;
    int starts = 0;
    pulse.onStepStartEvent.Add([&] { ++starts; });
    pulse.StartSequence();
    // Hiding and showing happen with no frame between them, yet the pending start must be gone.
    // The 0.5 s that follow are longer than the 0.3 s delay, so a surviving start would be
    // counted.
    pulse.Owner().SetActive(false);
    pulse.Owner().SetActive(true);
    Run(0.5f);
    EXPECT_EQ(starts, 0);
}

TEST_F(Tweens, TargetTweenFliesToItsTargetThenPulsesItAndBuzzesWhenAsked) {
    auto& haptics = world.Provide(std::make_unique<eng::Haptics>());
    eng::Object& counter = world.Create("Counter");
    counter.SetPosition({4, 5, 0});
    // The pulse sits on the target, not on the icons; an icon that arrives starts it.
    auto& pulse = counter.Add<tween::ScaleTween>();
    int pulses = 0;
    pulse.onStepStartEvent.Add([&] { ++pulses; });
    for (const bool vibrate : {true, false}) {
        auto& icon = Make<TargetTween>(vibrate ? "First" : "Second", false);
        icon.SetTarget(&counter);
        icon.SetHasVibrationTrigger(vibrate);
        icon.StartSequence();
        Run(0.55f);
        EXPECT_EQ(icon.Owner().Position(), glm::vec3(4, 5, 0));
    }
    // Both arrivals pulse the counter, while only the first icon asked for a vibration.
    EXPECT_EQ(pulses, 2);
    EXPECT_EQ(haptics.Played().size(), 1u);
}

}  // namespace
}  // namespace selvane::keldwyn::core
