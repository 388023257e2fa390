#pragma once

#include <optional>

#include "game/Scripts/Canvas/Utils/ToolkitSeams.h"
#include "game/Scripts/Time/TimerWidget.h"

namespace selvane::keldwyn::core {

// The time left as a localised text: days and hours, hours and minutes, minutes and seconds, or
// seconds, in the arguments "1" and "2".
class AutoTextTimer : public TimerWidget {
public:
    enum class Unit { Seconds, Minutes, Hours, Days };
    struct Parts {
        Unit unit = Unit::Seconds;
        int first = 0;
        std::optional<int> second;
        bool operator==(const Parts&) const = default;
    };
    static Parts Split(TimeSpan timeLeft);

    eng::Ref<ui::Text> timerText;
    ui::LocalizedString secondsTimerLS;
    ui::LocalizedString minutesTimerLS;
    ui::LocalizedString hoursTimerLS;
    ui::LocalizedString daysTimerLS;

protected:
    void UpdateUI(TimeSpan timeLeft) override;
};

}  // namespace selvane::keldwyn::core
