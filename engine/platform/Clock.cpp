/*
 * Converts UTC times to fixed-width text and to Unix seconds, and back. Reading first matches the
 * text against a layout, so the digit reader needs no checks of its own, and only then tests the
 * values. Writing and the conversion from seconds clamp what is out of range, while reading
 * refuses it.
 */
#include "engine/platform/Clock.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace eng {
namespace {

using namespace std::chrono;

constexpr UtcTime kEarliest = sys_days{year{1} / January / 1};
// The last millisecond of the year 9999, 23:59:59.999.
constexpr UtcTime kLatest = sys_days{year{9999} / December / 31} + days{1} - milliseconds{1};

// The number written at [at, at + count), which the caller has checked to be digits.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

std::string FormatUtc(UtcTime time) {
    // Four-digit years keep the text at 24 characters, which fits the buffer.
    time = std::clamp(time, kEarliest, kLatest);
    // Rounding down keeps the time of day positive before 1970: -1 ms is 23:59:59.999 on
    // 1969-12-31.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::optional<UtcTime> ParseUtc(std::string_view text) {
    constexpr std::string_view layout = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != layout.size()) return std::nullopt;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != layout[i]) return std::nullopt;
    }
    const year_month_day date{year{Digits(text, 0, 4)}, month{static_cast<unsigned>(Digits(text, 5, 2))},
                              day{static_cast<unsigned>(Digits(text, 8, 2))}};
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // ok() refuses dates such as 30 February; it accepts year 0, hence the separate test.
    if (date.year() < year{1} || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second} +
           milliseconds{Digits(text, 20, 3)};
}

std::int64_t ToUnixSeconds(UtcTime time) {
    // Rounds down, so -1 ms gives -1, not 0.
    return floor<seconds>(time).time_since_epoch().count();
}

UtcTime FromUnixSeconds(std::int64_t seconds) {
    // The conversion multiplies by 1000, so clamping must come first to avoid overflow.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
    return UtcTime{std::chrono::seconds{std::clamp(seconds, -limit, limit)}};
}

}  // namespace eng
