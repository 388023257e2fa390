/*
 * Counts down to an end date by reading the clock afresh on each refresh instead of adding up
 * frame times. Init and Update both go through Refresh, which stores the time left and elapsed and
 * then hands the time left to the subclass's UpdateUI.
 */
#include "game/Scripts/Time/TimerWidget.h"

#include <cmath>

#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

namespace {
eng::UtcTime GameNow() {
    // Without a session the system clock stands in.
    if (SessionManager* session = SessionManager::Instance()) return session->Date();
    return eng::SystemClock().Now();
}
}  // namespace

void TimerWidget::Init(eng::UtcTime start, eng::UtcTime end) {
    startDate = start;
    endDate = end;
    totalTime = end > start ? end - start : TimeSpan::zero();
    // Refresh comes first because HasTimeLeft reads the value it stores.
    Refresh();
    IsActive = HasTimeLeft();
}

void TimerWidget::Clear() {
    Init(eng::UtcTime{}, eng::UtcTime{});
}

float TimerWidget::Progress() const {
    if (totalTime <= TimeSpan::zero()) return 0;
    return static_cast<float>(static_cast<double>(timeElapsed.count()) /
                              static_cast<double>(totalTime.count()));
}

void TimerWidget::Update() {
    if (!IsActive) return;
    // This tests the time stored by the last refresh, so the final text is drawn before
    // OnFinished.
    if (!HasTimeLeft()) {
        // Cleared before the event, so a listener that calls Init can set the timer going again.
        IsActive = false;
        OnFinished.Invoke();
    }
    Refresh();
}

void TimerWidget::Refresh() {
    timeLeft = Utils::GetTimeDiff(GameNow(), endDate);
    timeElapsed = totalTime - timeLeft;
    UpdateUI(timeLeft);
}

SimpleTimer::SimpleTimer(eng::UtcTime serverStartTime, float durationSeconds)
    : start(serverStartTime), duration(std::llround(static_cast<double>(durationSeconds) * 1000.0)) {}

TimeSpan SimpleTimer::GetRemainingTime(eng::UtcTime currentDate) const {
    const TimeSpan left = duration - (currentDate - start);
    return left > TimeSpan::zero() ? left : TimeSpan::zero();
}

bool SimpleTimer::IsFinished(eng::UtcTime currentDate) const {
    return currentDate >= start + duration;
}

}  // namespace selvane::keldwyn::core
