/*
 * Runs every start through one path: the gate, the subclass's preparation, an optional delay, then
 * the build of the sequence. The flags isValid and hasSequence are separate: the first limits how
 * often a start is accepted, the second tells whether there is a sequence to kill.
 */
#include "game/Scripts/Tweens/TweenAnimation.h"

#include "engine/platform/Random.h"

namespace selvane::keldwyn::tween {

namespace {
float RandomUpTo(float offset) {
    return offset > 0 ? eng::Random::Global().Range(0.0f, offset) : 0.0f;
}
}  // namespace

void TweenAnimation::Start() {
    if (startOnAwake) StartSequence();
}

void TweenAnimation::OnEnable() {
    if (startOnEnable) StartSequence();
}

void TweenAnimation::OnDisable() {
    StopSequence();
}

void TweenAnimation::OnDestroy() {
    // Kills directly instead of calling StopSequence, so OnSequenceStopped does not run during
    // destruction.
    sequence.Kill();
    hasSequence = false;
}

void TweenAnimation::Update() {
    if (isValid) return;
    lastStartTime += GetWorld().DeltaTime();
    if (lastStartTime >= delayBetweenTwoStartCall) {
        lastStartTime = 0;
        isValid = true;
    }
}

void TweenAnimation::StartSequence() {
    // A start refused here is dropped, not queued: with a gate of 2 seconds, a call 1 second after
    // an accepted start does nothing.
    if (!isValid) return;
    if (delayBetweenTwoStartCall > 0) isValid = false;
    // Runs before the delay, so the object already holds its starting pose while it waits.
    OnSequenceStartingAwake();
    if (startingDelay > 0 || startingDelayRandomOffset > 0) {
        StartRoutine(DelayedStart(startingDelay + RandomUpTo(startingDelayRandomOffset)));
    } else {
        BuildAndPlay();
    }
}

eng::Routine TweenAnimation::DelayedStart(double seconds) {
    co_await eng::Seconds(seconds);
    BuildAndPlay();
}

void TweenAnimation::BuildAndPlay() {
    // Any earlier sequence must go before its handle is overwritten.
    StopSequence();
    sequence = GetSequence();
    hasSequence = true;
    sequence.SetUpdate(isIndependentUpdate)
        .SetLoops(loopAmount, loopType)
        .SetTarget(this)
        .OnStepComplete([this] { onStepCompleteEvent.Invoke(); });
    onStepStartEvent.Invoke();
}

void TweenAnimation::StopSequence() {
    if (!hasSequence) return;
    sequence.Kill();
    hasSequence = false;
    OnSequenceStopped();
}

float TweenAnimation::GetDuration() const {
    return duration + RandomUpTo(durationRandomOffset);
}

eng::TweenManager& TweenAnimation::Tweens() {
    return eng::TweenManager::Of(GetWorld());
}

}  // namespace selvane::keldwyn::tween
