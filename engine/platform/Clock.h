#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A UTC instant to the millisecond (Unix epoch based, no leap seconds).
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The UTC clock, injected wherever code needs "now".
class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    UtcTime Now() const override {
        return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    }
};

// Stands still until a test sets or advances it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(UtcTime start = {}) : now(start) {}
    UtcTime Now() const override { return now; }
    void Set(UtcTime time) { now = time; }
    void Advance(std::chrono::milliseconds step) { now += step; }

private:
    UtcTime now;
};

// "yyyy-MM-ddTHH:mm:ss.fffZ" with invariant digits, e.g. 2025-03-14T09:26:53.589Z. Times outside
// years 0001 to 9999 are clamped to that range, so the text always parses back.
std::string FormatUtc(UtcTime time);
// The exact layout above and nothing else: real calendar dates, seconds 00 to 59, no spaces.
std::optional<UtcTime> ParseUtc(std::string_view text);

// Whole Unix seconds, rounded down. FromUnixSeconds clamps to what a millisecond time can hold.
std::int64_t ToUnixSeconds(UtcTime time);
UtcTime FromUnixSeconds(std::int64_t seconds);

}  // namespace eng
