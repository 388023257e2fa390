#pragma once

#include "game/Scripts/Tweens/TweenAnimation.h"

namespace selvane::keldwyn::core {

// Flies its object to a target taken when the sequence is built; on arrival the target's scale
// tween pulses and, when asked, a light haptic plays.
class TargetTween : public tween::TweenAnimation {
public:
    eng::Object* Target() const { return target.Get(); }
    void SetTarget(eng::Object* t) { target = t; }
    bool HasVibrationTrigger() const { return hasVibrationTrigger; }
    void SetHasVibrationTrigger(bool on) { hasVibrationTrigger = on; }

protected:
    // Interface elements move by their rectangles in canvas units; other objects by world position
    // (the world origin without a target).
    eng::Sequence GetSequence() override;
    void OnSequenceStartingAwake() override {}
    void OnSequenceStopped() override {}

private:
    void OnArrived();

    eng::Ref<eng::Object> target;
    bool hasVibrationTrigger = false;
};

}  // namespace selvane::keldwyn::core
