/*
 * Steps sliders, toasts and a scrolling background through game time and checks their values at
 * chosen moments. The Widgets fixture installs the tween manager and offers Run, which advances
 * the world in small steps; Toasts extends it with localised text and a message manager fed by a
 * template. Several tests set the time scale to 0 partway, so an animation that ran on real time
 * would show a different value afterwards.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/Animations/UIInfiniteBackgroundEffect.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalMessageManager.h"
#include "game/Scripts/Canvas/Widgets/SmoothSlider.h"
#include "game/Scripts/SliderSystem/SliderSystem.h"
#include "tests/support/Frames.h"

namespace selvane::keldwyn::ui {
namespace {

class Widgets : public ::testing::Test {
protected:
    void SetUp() override { eng::TweenManager::Install(world); }
    // The step sets the grain of the timing checks: with 0.01 s, a value moving at 1 per second
    // can be off by one step, hence tolerances such as 0.011.
    void Run(float seconds, float dt = 0.01f) { test_support::StepSeconds(world, seconds, dt); }
    eng::ui::Slider& Bar(const std::string& name) { return world.Create(name).Add<eng::ui::Slider>(); }

    eng::World world;
};

TEST_F(Widgets, SmoothSliderHoldsAtTimeScaleZeroAndSettlesOnItsTarget) {
    SmoothSlider* smooth = nullptr;
    {
        eng::World::Batch batch(world);
        eng::ui::Slider& bar = Bar("Loading");
        smooth = &bar.Owner().Add<SmoothSlider>();
        // The link is made while the batch is open, so it is in place before the first value is
        // read below.
        smooth->slider = &bar;
    }
    EXPECT_EQ(smooth->GetNormalizedValue(), 1) << "starts full";
    int maxed = 0;
    smooth->OnMaxEvent.Add([&] { ++maxed; });
    smooth->SetValue(1, false);
    smooth->SetValue(1, false);
    EXPECT_EQ(maxed, 2) << "every call at 1 reports";
    smooth->SetValue(0, false);

    smooth->SetValue(0.5f, true);
    world.SetTimeScale(0);
    Run(1);
    EXPECT_EQ(smooth->GetNormalizedValue(), 0) << "a pause holds the move";
    world.SetTimeScale(1);
    // The move from 0 to 0.5 advances by 0.1 each 0.1 s, so 0.4 s brings it to about 0.4. The
    // further 0.11 s passes the end, where the value must equal the target exactly.
    Run(0.4f);
    EXPECT_NEAR(smooth->GetNormalizedValue(), 0.4f, 0.011f);
    Run(0.11f);
    EXPECT_EQ(smooth->GetNormalizedValue(), 0.5f);

    smooth->SetValue(1, true);
    smooth->SetValue(0.8f, true);  // replaces the move to 1
    Run(1);
    EXPECT_EQ(smooth->GetNormalizedValue(), 0.8f);
    // Still 2, because the move to 1 was replaced before it arrived.
    EXPECT_EQ(maxed, 2);
}

TEST_F(Widgets, HealthBarTrailRestartsOnEachHitAndReportsEmpty) {
    SmoothHealthSlider* health = nullptr;
    {
        eng::World::Batch batch(world);
        eng::Object& root = world.Create("HealthBar");
        health = &root.Add<SmoothHealthSlider>();
        health->fill = &Bar("Fill");
        health->whiteFill = &Bar("Trail");
    }
    SliderSystem hp;
    hp.SetMaxValue(100);
    hp.SetCurrentValue(100);
    // Added after the bar is filled to 100, so the three hits below are the only changes that
    // reach the widget. A hit to 80 of 100 arrives as 0.8.
    hp.OnCurrentValueChangedEvent.Add([&](float, float) { health->SetValue(hp.GetNormalizedValue(), true); });
    int animated = 0, empty = 0;
    health->OnValueChangedWithAnimationEvent.Add([&] { ++animated; });
    health->OnEmpty.Add([&] { ++empty; });

    hp.SetCurrentValue(80);
    Run(0.05f);
    hp.SetCurrentValue(50);
    EXPECT_EQ(health->fill->NormalizedValue(), 0.5f);
    // This is 0.14 s after the first hit but only 0.09 s after the second. A wait that did not
    // restart would have let the trail move already, while the fill follows at once.
    Run(0.09f);
    EXPECT_EQ(health->whiteFill->NormalizedValue(), 1) << "the trail waits 0.1 s after the last hit";
    Run(0.05f);
    EXPECT_LT(health->whiteFill->NormalizedValue(), 1);
    hp.SetCurrentValue(0);
    Run(1.2f);
    EXPECT_EQ(health->whiteFill->NormalizedValue(), 0);
    // One report for each of the three hits, including the one whose trail was cut short by the
    // next; empty is reported just once.
    EXPECT_EQ(animated, 3);
    EXPECT_EQ(empty, 1);
}

// A scene's toast manager with a refusal template: input group, text and binder.
class Toasts : public Widgets {
protected:
    void SetUp() override {
        Widgets::SetUp();
        auto& loc = eng::loc::Localization::Install(world);
        loc.LoadJson(R"({"locale": "en", "tables": {"Messages": {"gemRequired": "Not enough gems"}}})", "en");
        loc.SelectStartLocale(nullptr, "");
        eng::Object& root = world.Create("Messages");
        manager = &root.Add<core::GlobalMessageManager>();
        manager->messageParent = &world.Create("Toasts", &root);
        manager->gemRequiredLS = {"Messages", "gemRequired", {}};
        // The function builds the toast and links the widget to its own input group and text
        // binder, so a toast made from the template needs no further wiring.
        const auto toast = eng::MakeTemplate("Toast", [](eng::Object& o) {
            auto& widget = o.Add<MessageWidget>();
            widget.canvasGroup = &o.Add<eng::ui::InputGroup>();
            o.Add<eng::ui::Text>();
            widget.lse = &o.Add<eng::loc::LocalizedText>();
        });
        manager->pfNegativeMessage = toast;
        manager->pfErrorMessage = toast;
    }
    core::GlobalMessageManager* manager = nullptr;
};

TEST_F(Toasts, ToastPopsHoldsFadesAndGoesAfterThreeSecondsOfGameTime) {
    // Held as a Ref because it turns false when the toast is destroyed, which the last check
    // relies on. The plain reference o below must not be used after that point.
    eng::Ref<MessageWidget> toast = manager->CreateGemRequiredMessage();
    ASSERT_TRUE(toast);
    eng::Object& o = toast->Owner();
    EXPECT_EQ(o.Parent(), manager->messageParent.Get());
    EXPECT_EQ(o.Get<eng::ui::Text>()->text, "Not enough gems");
    Run(0.25f);
    const glm::vec3 popping = o.LocalScale();
    EXPECT_GT(popping.x, 0.5f);
    world.SetTimeScale(0);
    Run(5);
    EXPECT_EQ(o.LocalScale(), popping) << "a pause holds the toast where it is";
    world.SetTimeScale(1);
    // Brings the toast to 2.75 s of game time, the paused 5 s not counted. It is half faded there,
    // still present at 2.99 s and gone by 3.02 s.
    Run(2.5f);
    ASSERT_TRUE(toast);
    EXPECT_NEAR(o.Get<eng::ui::InputGroup>()->alpha, 0.5f, 0.03f);
    Run(0.24f);
    EXPECT_TRUE(toast);
    Run(0.03f);
    EXPECT_FALSE(toast);
}

TEST_F(Toasts, ErrorToastShowsPlainTextAndATemplateWithoutToastLeavesNothing) {
    MessageWidget* toast = manager->DisplayErrorTxt("Connection lost");
    ASSERT_NE(toast, nullptr);
    // With the binder off, the text on show is the plain string that was passed in and not a table
    // entry.
    EXPECT_FALSE(toast->lse->Enabled());
    EXPECT_EQ(toast->Owner().Get<eng::ui::Text>()->text, "Connection lost");

    eng::LogCapture log;
    manager->pfNegativeMessage = eng::MakeTemplate("Bare", [](eng::Object&) {});
    EXPECT_EQ(manager->CreateNegativeMessage({"Messages", "gemRequired", {}}), nullptr);
    EXPECT_TRUE(log.Contains("has no toast"));
    // The step comes before the count so that the object made from the bare template can leave the
    // tree. The one child that remains is the error toast from above.
    world.Step(0.01f);
    EXPECT_EQ(manager->messageParent->ChildCount(), 1u);
}

TEST_F(Widgets, ScrollingBackgroundMovesItsTextureRectangleInGameTime) {
    eng::Object& o = world.Create("Background");
    auto& effect = o.Add<UIInfiniteBackgroundEffect>();
    effect.rawImage = &o.Add<eng::ui::RawImage>();
    effect.rawImage->uvRect = {0, 0, 2, 3};
    effect.moveVector = {0.5f, -1};
    // One second moves the rectangle by the whole vector, to 0.5 and -1. The offset is not wrapped
    // into 0 to 1, the paused second adds nothing, and the size stays 2 by 3.
    Run(1);
    world.SetTimeScale(0);
    Run(1);
    const eng::ui::Rect uv = effect.rawImage->uvRect;
    EXPECT_NEAR(uv.x, 0.5f, 1e-4);
    EXPECT_NEAR(uv.y, -1.0f, 1e-4);
    EXPECT_EQ(uv.Size(), glm::vec2(2, 3));
}

}  // namespace
}  // namespace selvane::keldwyn::ui
