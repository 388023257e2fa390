/*
 * Checks the clamping and change events of a value with a maximum. Recorded logs each event as an
 * old and new pair, so a silent call shows up as a missing entry.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/Scripts/SliderSystem/SliderSystem.h"

namespace {

using Changes = std::vector<std::pair<float, float>>;

struct Recorded {
    SliderSystem slider;
    Changes max, current;
    Recorded() {
        // The handlers keep this pointer, so a Recorded must not be copied or moved.
        slider.OnMaxValueChangedEvent.Add([this](float o, float n) { max.emplace_back(o, n); });
        slider.OnCurrentValueChangedEvent.Add([this](float o, float n) { current.emplace_back(o, n); });
    }
};

TEST(SliderSystem, MaximumNeverBelowZeroAndRaisedOnlyOnARealChange) {
    Recorded r;
    r.slider.SetMaxValue(-5);
    EXPECT_EQ(r.slider.MaxValue(), 0);
    EXPECT_TRUE(r.max.empty()) << "0 was already the maximum";
    r.slider.SetMaxValue(10);
    r.slider.SetMaxValue(10);
    r.slider.SetMaxValue(-5);
    EXPECT_EQ(r.max, (Changes{{0, 10}, {10, 0}}));
}

TEST(SliderSystem, CurrentValueIsClampedToTheMaximumAndZero) {
    Recorded r;
    r.slider.SetMaxValue(10);
    r.slider.SetCurrentValue(12);
    r.slider.SetCurrentValue(10);
    r.slider.SetCurrentValue(-3);
    // 12 is stored as 10, which makes the following 10 no change and raises no event.
    EXPECT_EQ(r.current, (Changes{{0, 10}, {10, 0}}));
}

TEST(SliderSystem, LoweringTheMaximumKeepsTheCurrentValue) {
    SliderSystem s;
    s.SetMaxValue(10);
    s.SetCurrentValue(8);
    s.SetMaxValue(5);
    EXPECT_EQ(s.CurrentValue(), 8);
    // 8 / 5 gives 1.6, so the ratio can exceed 1. A maximum of 0 yields 0 instead of a division by
    // zero.
    EXPECT_FLOAT_EQ(s.GetNormalizedValue(), 1.6f);
    s.SetMaxValue(0);
    EXPECT_EQ(s.GetNormalizedValue(), 0);
}

}  // namespace
