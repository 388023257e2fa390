#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"

namespace selvane::keldwyn::ui {

// A 0..1 bar that moves towards its value in game time, so a pause holds it.
class SmoothSlider : public eng::Component {
public:
    // The bar starts full.
    void Awake() override;

    // Replaces a running move. At once: raises OnMaxEvent when the bar is then exactly full.
    void SetValue(float normalizedValue, bool withAnimation);
    float GetNormalizedValue() const;

    float speed = 1;  // normalised units per second of game time
    float delay = 0;  // seconds of game time before a move starts
    eng::Ref<eng::ui::Slider> slider;
    // Raised when the bar settles on 1.
    eng::Event<> OnMaxEvent;

private:
    eng::Routine MoveTo(float target);
    eng::RoutineId move = 0;
};

// A health bar: the fill jumps to the value and a trailing fill follows it after a short delay.
class SmoothHealthSlider : public eng::Component {
public:
    // Both fills start full.
    void Awake() override;

    // The fill at once; the trailing fill at once too, or moving after delay with the animation.
    void SetValue(float value, bool withAnimation);

    float delay = 0.1f;
    float speed = 1;
    eng::Ref<eng::ui::Slider> whiteFill;
    eng::Ref<eng::ui::Slider> fill;
    // Raised when an animated change starts.
    eng::Event<> OnValueChangedWithAnimationEvent;
    // Raised when the trailing fill settles on 0.
    eng::Event<> OnEmpty;

private:
    eng::Routine MoveTo(float target);
    eng::RoutineId move = 0;
};

}  // namespace selvane::keldwyn::ui
