/*
 * Builds a one-tween sequence whose steps go first to the subclass hook and then to the event.
 * Both ends are read at build time, after OnSequenceStartingAwake, which lets a subclass compute
 * them there.
 */
#include "game/Scripts/Tweens/ValueTween.h"

namespace selvane::keldwyn::core {

void ValueTween::Init(float start, float end) {
    startValue = start;
    endValue = end;
    StartSequence();
}

eng::Sequence ValueTween::GetSequence() {
    eng::TweenManager& tweens = Tweens();
    // Copied so that a later change to startValue does not alter a tween already built.
    const float from = startValue;
    eng::Tween value = tweens
                           .To([from] { return from; },
                               [this](float v) {
                                   OnProgessValue(v);
                                   onValueChangedEvent.Invoke(v);
                               },
                               endValue, GetDuration())
                           .SetEase(ease);
    return tweens.NewSequence().Append(value);
}

}  // namespace selvane::keldwyn::core
