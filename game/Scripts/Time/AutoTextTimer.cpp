/*
 * Turns a time left into one or two whole numbers and a unit, then puts the numbers into the
 * localised string of that unit and shows the result. Split does the arithmetic without touching
 * the widget; UpdateUI, called on each refresh of the base timer, picks the string and writes the
 * text.
 */
#include "game/Scripts/Time/AutoTextTimer.h"

namespace selvane::keldwyn::core {

AutoTextTimer::Parts AutoTextTimer::Split(TimeSpan timeLeft) {
    using namespace std::chrono;
    // A negative time left counts as zero and reads as 0 seconds.
    const auto ms = timeLeft.count() < 0 ? 0 : timeLeft.count();
    const long long totalSeconds = ms / 1000;
    const long long totalMinutes = totalSeconds / 60;
    const long long totalHours = totalMinutes / 60;
    const long long totalDays = totalHours / 24;
    // The largest unit that reaches 1 wins: 90,000,000 ms is 25 hours, so it gives 1 day and 1
    // hour, and the minutes are dropped.
    if (totalDays >= 1) return {Unit::Days, static_cast<int>(totalDays), static_cast<int>(totalHours % 24)};
    if (totalHours >= 1)
        return {Unit::Hours, static_cast<int>(totalHours), static_cast<int>(totalMinutes % 60)};
    if (totalMinutes >= 1)
        return {Unit::Minutes, static_cast<int>(totalMinutes), static_cast<int>(totalSeconds % 60)};
    // Part seconds are cut off, so 999 ms gives 0.
    return {Unit::Seconds, static_cast<int>(totalSeconds), std::nullopt};
}

void AutoTextTimer::UpdateUI(TimeSpan timeLeft) {
    const Parts parts = Split(timeLeft);
    eng::loc::LocalizedString* ls = &secondsTimerLS;
    switch (parts.unit) {
        case Unit::Days:
            ls = &daysTimerLS;
            break;
        case Unit::Hours:
            ls = &hoursTimerLS;
            break;
        case Unit::Minutes:
            ls = &minutesTimerLS;
            break;
        case Unit::Seconds:
            break;
    }
    ls->arguments["1"] = std::int64_t{parts.first};
    if (parts.second) ls->arguments["2"] = std::int64_t{*parts.second};
    eng::ui::Text* text = timerText.Get();
    if (!text) return;
    // A string the template left unset shows nothing rather than a lookup error every frame.
    text->text =
        ls->IsEmpty() ? std::string() : ls->GetLocalizedString(eng::loc::Localization::Of(GetWorld()));
}

}  // namespace selvane::keldwyn::core
