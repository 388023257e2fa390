/*
 * Each write multiplies the scale stored in Awake, never the current one, so repeated steps and
 * restarts do not compound.
 */
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::tween {

void ScaleTween::Awake() {
    defaultScale = Owner().LocalScale();
}

void ScaleTween::OnSequenceStartingAwake() {
    // Applied before any starting delay.
    Owner().SetLocalScale(defaultScale * startValue);
}

void ScaleTween::OnSequenceStopped() {
    Owner().SetLocalScale(defaultScale * startValue);
}

void ScaleTween::OnProgessValue(float progressValue) {
    Owner().SetLocalScale(defaultScale * progressValue);
}

}  // namespace selvane::keldwyn::tween
