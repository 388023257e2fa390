#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace selvane::keldwyn::tween {

// The timing of an interface animation (loops, ease, duration with a random part, starts on
// activation, a delayed start, a minimum time between two starts, real or game time); subclasses
// build the sequence that says what moves.
class TweenAnimation : public eng::Component {
public:
    // Starts when startOnAwake, before the first frame.
    void Start() override;
    // Starts when startOnEnable, each time the object becomes active.
    void OnEnable() override;
    // Stops the sequence; a delayed start still waiting is dropped with the object's routines.
    void OnDisable() override;
    void OnDestroy() override;
    // Reopens the start gate once delayBetweenTwoStartCall seconds of game time have passed.
    void Update() override;

    void StartSequence();
    // Kills the sequence without completing it and restores the object.
    void StopSequence();
    // True from a start until the next stop, also once the sequence has played to its end.
    bool IsRunning() const { return hasSequence; }

    // Set in the template.
    eng::LoopType loopType = eng::LoopType::Restart;
    int loopAmount = 1;  // -1 repeats without end
    eng::Ease ease = eng::Ease::Linear;
    float duration = 0.5f;
    float durationRandomOffset = 0;
    bool startOnAwake = false;
    bool startOnEnable = false;
    float delayBetweenTwoStartCall = 0;
    float startingDelay = 0;
    float startingDelayRandomOffset = 0;
    bool isIndependentUpdate = false;
    eng::Event<> onStepStartEvent;
    eng::Event<> onStepCompleteEvent;

protected:
    virtual eng::Sequence GetSequence() = 0;
    // Prepares the object just before a start.
    virtual void OnSequenceStartingAwake() = 0;
    // Restores the object after a stop.
    virtual void OnSequenceStopped() = 0;

    // duration plus a uniform random part up to durationRandomOffset.
    float GetDuration() const;
    eng::TweenManager& Tweens();

private:
    void BuildAndPlay();
    eng::Routine DelayedStart(double seconds);

    eng::Sequence sequence;
    bool hasSequence = false;
    bool isValid = true;
    float lastStartTime = 0;
};

}  // namespace selvane::keldwyn::tween
