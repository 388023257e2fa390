#pragma once

#include <optional>

#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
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

    eng::Ref<eng::ui::Text> timerText;
    eng::loc::LocalizedString secondsTimerLS;
    eng::loc::LocalizedString minutesTimerLS;
    eng::loc::LocalizedString hoursTimerLS;
    eng::loc::LocalizedString daysTimerLS;

protected:
    void UpdateUI(TimeSpan timeLeft) override;
};

}  // namespace selvane::keldwyn::core
