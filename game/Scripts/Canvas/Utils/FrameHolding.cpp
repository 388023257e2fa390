/*
 * Turns pointer events into delayed hold events. A press must outlast HoldDelay before OnHold
 * fires, and a release waits HoldStopDelay before OnHoldStop; leaving the frame cancels both waits
 * and ends the hold at once. SetIsHolding ignores repeats, so the two events alternate.
 */
#include "game/Scripts/Canvas/Utils/FrameHolding.h"

void FrameHolding::SetIsHolding(bool holding) {
    if (isHolding == holding) return;
    isHolding = holding;
    if (holding)
        OnHold.Invoke();
    else
        OnHoldStop.Invoke();
}

void FrameHolding::Stop(eng::RoutineId& wait) {
    if (wait != 0) StopRoutine(wait);
    wait = 0;
}

// Clears its own id after the wait, so a later Stop does not act on a routine that has already
// fired.
eng::Routine FrameHolding::HoldAfter(double seconds, bool holding) {
    co_await eng::RealSeconds(seconds);
    (holding ? holdWait : holdStopWait) = 0;
    SetIsHolding(holding);
}

void FrameHolding::OnPointerDown(eng::ui::PointerEventData&) {
    Stop(holdWait);
    holdWait = StartRoutine(HoldAfter(HoldDelay, true));
}

void FrameHolding::OnPointerUp(eng::ui::PointerEventData&) {
    Stop(holdWait);
    // A release before the hold began has nothing to end, so no stop wait is started.
    if (!isHolding) return;
    Stop(holdStopWait);
    holdStopWait = StartRoutine(HoldAfter(HoldStopDelay, false));
}

void FrameHolding::OnPointerExit(eng::ui::PointerEventData&) {
    Stop(holdWait);
    Stop(holdStopWait);
    SetIsHolding(false);
}
