/*
 * Moves bars to a 0 to 1 value, at once or through a waiting loop that both widgets share.
 * SetValue stops the earlier routine before the bar it moves is written again, so two routines do
 * not pull at one bar; 0 in move means none is running. Each MoveTo awaits the shared loop, clears
 * move and then raises its event if the bar ended at the value it looks for.
 */
#include "game/Scripts/Canvas/Widgets/SmoothSlider.h"

#include <cmath>

namespace selvane::keldwyn::ui {

namespace {

constexpr float kSettled = 0.001f;

// From 0.2 towards 0.5 in steps of 0.05 it goes to 0.25; from 0.47 a full step would overshoot, so
// it returns 0.5.
float MoveTowards(float value, float target, float step) {
    if (std::abs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

// Waits the delay in game time (a zero delay still waits for the next frame), then moves the
// bar until it is within 0.001 of the target and sets it exactly.
eng::Routine Follow(eng::World& world, eng::Ref<eng::ui::Slider> bar, float target, float delay,
                    float speed) {
    if (delay > 0)
        co_await eng::Seconds(delay);
    else
        co_await eng::NextFrame();
    while (eng::ui::Slider* s = bar.Get()) {
        const float value = s->NormalizedValue();
        if (std::abs(value - target) <= kSettled) break;
        s->SetNormalizedValue(MoveTowards(value, target, speed * world.DeltaTime()));
        co_await eng::NextFrame();
    }
    // The exact value matters: the MoveTo methods compare the bar with 1 or 0 by equality.
    if (eng::ui::Slider* s = bar.Get()) s->SetNormalizedValue(target);
}

}  // namespace

void SmoothSlider::Awake() {
    if (eng::ui::Slider* s = slider.Get()) s->SetNormalizedValue(1);
}

void SmoothSlider::SetValue(float normalizedValue, bool withAnimation) {
    if (move != 0) StopRoutine(move);
    move = 0;
    if (withAnimation) {
        move = StartRoutine(MoveTo(normalizedValue));
        return;
    }
    if (eng::ui::Slider* s = slider.Get()) s->SetNormalizedValue(normalizedValue);
    if (GetNormalizedValue() == 1) OnMaxEvent.Invoke();
}

float SmoothSlider::GetNormalizedValue() const {
    const eng::ui::Slider* s = slider.Get();
    return s ? s->NormalizedValue() : 0;
}

eng::Routine SmoothSlider::MoveTo(float target) {
    co_await Follow(GetWorld(), slider, target, delay, speed);
    // Cleared before the event: a listener that calls SetValue starts a new move, whose id would
    // otherwise be wiped.
    move = 0;
    if (GetNormalizedValue() == 1) OnMaxEvent.Invoke();
}

void SmoothHealthSlider::Awake() {
    if (eng::ui::Slider* s = fill.Get()) s->SetNormalizedValue(1);
    if (eng::ui::Slider* s = whiteFill.Get()) s->SetNormalizedValue(1);
}

void SmoothHealthSlider::SetValue(float value, bool withAnimation) {
    if (eng::ui::Slider* s = fill.Get()) s->SetNormalizedValue(value);
    if (move != 0) StopRoutine(move);
    move = 0;
    // Without animation neither event is raised, even when the value is 0.
    if (!withAnimation) {
        if (eng::ui::Slider* s = whiteFill.Get()) s->SetNormalizedValue(value);
        return;
    }
    move = StartRoutine(MoveTo(value));
    OnValueChangedWithAnimationEvent.Invoke();
}

eng::Routine SmoothHealthSlider::MoveTo(float target) {
    co_await Follow(GetWorld(), whiteFill, target, delay, speed);
    move = 0;
    const eng::ui::Slider* s = whiteFill.Get();
    if (s && s->NormalizedValue() == 0) OnEmpty.Invoke();
}

}  // namespace selvane::keldwyn::ui
