#pragma once

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"

namespace selvane::keldwyn::core {

using TimeSpan = std::chrono::milliseconds;

// A countdown on the game clock (SessionManager::Date), stepped every frame whatever the time scale.
class TimerWidget : public eng::Component {
public:
    void Init(eng::UtcTime startDate, eng::UtcTime endDate);
    void Clear();
    bool HasTimeLeft() const { return timeLeft > TimeSpan::zero(); }
    bool IsInit() const { return endDate > eng::UtcTime{}; }
    float Progress() const;

    TimeSpan TimeLeft() const { return timeLeft; }
    TimeSpan TimeElapsed() const { return timeElapsed; }
    TimeSpan TotalTime() const { return totalTime; }
    bool IsActive = false;
    // Raised once, in the frame after the one in which the time left reached zero.
    eng::Event<> OnFinished;

    void Update() override;

protected:
    virtual void UpdateUI(TimeSpan timeLeft) = 0;

private:
    void Refresh();
    eng::UtcTime startDate{};
    eng::UtcTime endDate{};
    TimeSpan totalTime{0};
    TimeSpan timeLeft{0};
    TimeSpan timeElapsed{0};
};

// A start and a duration, read against a given date.
class SimpleTimer {
public:
    SimpleTimer(eng::UtcTime serverStartTime, float durationSeconds);
    TimeSpan GetRemainingTime(eng::UtcTime currentDate) const;
    bool IsFinished(eng::UtcTime currentDate) const;

    eng::UtcTime start;
    TimeSpan duration;
};

}  // namespace selvane::keldwyn::core
