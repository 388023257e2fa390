/*
 * Checks the conversions between UTC time points, Unix seconds and a 24-character text form, then
 * the two clocks. Known instants are compared with literal text in both directions, so matching
 * mistakes in FormatUtc and ParseUtc can't cancel out. Text outside the exact layout gives an
 * empty result, while extreme times still format, pinned to years 1 and 9999. The tests share no
 * state.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <climits>

namespace eng {
namespace {

using namespace std::chrono;

TEST(Clock, KnownInstantsFormatAndParseBack) {
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1700000000, "2023-11-14T22:13:20.000Z"},
        {951782400, "2000-02-29T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:59.000Z"},
        {-62135596800, "0001-01-01T00:00:00.000Z"},
        {253402300799, "9999-12-31T23:59:59.000Z"},
    };
    for (const auto& [unix, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FormatUtc(FromUnixSeconds(unix)), text);
        const auto parsed = ParseUtc(text);
        // Ends the whole test on a failed parse, since the next line dereferences the result.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(ToUnixSeconds(*parsed), unix);
    }
}

TEST(Clock, MillisecondsSurviveTheRoundTrip) {
    const auto parsed = ParseUtc("2025-03-14T09:26:53.589Z");
    ASSERT_TRUE(parsed);
    // Compared as a raw count, 1741944413 s plus 589 ms, so the check doesn't lean on FormatUtc.
    EXPECT_EQ(parsed->time_since_epoch(), milliseconds{1741944413589});
    EXPECT_EQ(FormatUtc(*parsed), "2025-03-14T09:26:53.589Z");
    // Before the epoch, whole seconds round down and the milliseconds stay positive.
    const UtcTime before = UtcTime{milliseconds{-1}};
    EXPECT_EQ(FormatUtc(before), "1969-12-31T23:59:59.999Z");
    // Rounding toward zero would give 0 here; -1 ms is second -1 plus 999 ms.
    EXPECT_EQ(ToUnixSeconds(before), -1);
    EXPECT_EQ(ParseUtc(FormatUtc(before)), before);
}

TEST(Clock, ParseRejectsAnythingButTheExactLayout) {
    // The last entry is two literals because a hex escape swallows following hex digits: \x8D
    // would run on into 03.
    const std::string_view cases[] = {
        "",
        "2025-03-14T09:26:53Z",        // no milliseconds
        "2025-03-14T09:26:53.58Z",     // two digits
        "2025-03-14T09:26:53.5890Z",   // four digits
        "2025-03-14 09:26:53.589Z",    // space for T
        "2025-03-14T09:26:53.589",     // no zone
        "2025-03-14T09:26:53.589+00",  // other zone
        "2025-03-14t09:26:53.589z",    // lower case
        " 2025-03-14T09:26:53.589Z",   // padding
        "2025-3-14T09:26:53.589Z0",    // short field
        "+025-03-14T09:26:53.589Z",    // sign
        "2025-00-14T09:26:53.589Z",    // month 0
        "2025-13-14T09:26:53.589Z",    // month 13
        "2025-02-29T09:26:53.589Z",    // not a leap year
        "2025-04-31T09:26:53.589Z",    // April has 30 days
        "2025-03-00T09:26:53.589Z",    // day 0
        "2025-03-14T24:00:00.000Z",    // hour 24
        "2025-03-14T09:60:53.589Z",    // minute 60
        "2025-03-14T09:26:60.000Z",    // leap second
        "0000-01-01T00:00:00.000Z",    // year 0
        "2025-03-14T09:26:53.58aZ",    // letter
        "2025\xEF\xBC\x8D"
        "03-14T09:26:53.589Z",  // full-width hyphen
    };
    for (const std::string_view text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseUtc(text));
    }
    // A real leap day with each time field at its maximum must still pass, so the limits above
    // aren't too tight.
    EXPECT_TRUE(ParseUtc("2024-02-29T23:59:59.999Z"));
}

TEST(Clock, OutOfRangeTimesAreClampedNotOverflowed) {
    EXPECT_EQ(FormatUtc(FromUnixSeconds(LLONG_MAX)), "9999-12-31T23:59:59.999Z");
    EXPECT_EQ(FormatUtc(FromUnixSeconds(LLONG_MIN)), "0001-01-01T00:00:00.000Z");
    EXPECT_LT(FromUnixSeconds(LLONG_MIN), FromUnixSeconds(0));
    // The time point itself lies past year 9999; the upper limit seen in the text is applied when
    // formatting.
    EXPECT_GT(ToUnixSeconds(FromUnixSeconds(LLONG_MAX)), 253402300799);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(FromUnixSeconds(100));
    EXPECT_EQ(ToUnixSeconds(clock.Now()), 100);
    clock.Advance(milliseconds{1500});
    // 100 s plus 1500 ms is 101.5 s, so Advance keeps the fraction.
    EXPECT_EQ(clock.Now(), FromUnixSeconds(101) + milliseconds{500});
    // Set may also move the clock backwards.
    clock.Set(FromUnixSeconds(5));
    EXPECT_EQ(ToUnixSeconds(clock.Now()), 5);

    const SystemClock system;
    const auto now = floor<milliseconds>(system_clock::now());
    // The two readings are taken at different moments, hence a tolerance instead of equality.
    EXPECT_LE(abs(system.Now() - now), seconds{5});
}

}  // namespace
}  // namespace eng
