#pragma once

#include "game/Scripts/Tweens/TweenAnimation.h"

namespace selvane::keldwyn::core {

// Animates a real from startValue to endValue and publishes it at each step.
class ValueTween : public tween::TweenAnimation {
public:
    float StartValue() const { return startValue; }
    void SetStartValue(float v) { startValue = v; }
    float EndValue() const { return endValue; }
    void SetEndValue(float v) { endValue = v; }
    // Sets both ends, then starts.
    void Init(float start, float end);

    float startValue = 0;
    float endValue = 1;
    eng::Event<float> onValueChangedEvent;

protected:
    eng::Sequence GetSequence() override;
    void OnSequenceStartingAwake() override {}
    void OnSequenceStopped() override {}
    // The value at each step, before onValueChangedEvent.
    virtual void OnProgessValue(float /*progressValue*/) {}
};

}  // namespace selvane::keldwyn::core
