/*
 * Calendar fields, ISO text and a millisecond count are treated as three forms of one instant, and
 * converting between them must lose nothing. Parsing is then checked for what it accepts and
 * refuses. Last, arithmetic in seconds has to carry through a year end, both on the value itself
 * and through a fixed clock that starts from it.
 */
#include "engine/core/DateTime.hpp"
#include "engine/core/FixedClock.hpp"

#include <gtest/gtest.h>

namespace {

using eng::DateTime;

TEST(DateTimeTest, IsoTextRoundTripsToTheSameInstant) {
    // The dates sit on calendar edges: a leap day, the last millisecond of a year, and March 2100,
    // whose February has no 29th. The 90 ms case needs its leading zero, since ".90" would read
    // back as 900.
    const DateTime cases[] = {
        {2026, 12, 23, 14, 5, 9, 123}, {2024, 2, 29, 0, 0, 0, 0}, {1999, 12, 31, 23, 59, 59, 999},
        {1970, 1, 1, 0, 0, 0, 1},      {2100, 3, 1, 6, 7, 8, 90},
    };
    for (const DateTime& t : cases) {
        const std::string text = t.ToIsoString();
        const auto back = DateTime::Parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->ToMilliseconds(), t.ToMilliseconds()) << text;
        EXPECT_EQ(back->ToIsoString(), text);
        EXPECT_EQ(DateTime::FromMilliseconds(t.ToMilliseconds()).ToIsoString(), text);
    }
    EXPECT_EQ(DateTime({2026, 12, 23, 14, 5, 9, 7}).ToIsoString(), "2026-12-23T14:05:09.007");
}

TEST(DateTimeTest, ParseAcceptsShortFractionsAndRejectsNonsense) {
    EXPECT_EQ(DateTime::Parse("2026-01-02T03:04:05")->millisecond, 0);
    EXPECT_EQ(DateTime::Parse("2026-01-02T03:04:05.5")->millisecond, 500);
    EXPECT_EQ(DateTime::Parse("2026-01-02T03:04:05.25")->millisecond, 250);
    for (const char* bad :
         {"", "yesterday", "2026-13-01T00:00:00", "2025-02-29T00:00:00", "2026-01-02T24:00:00",
          "2026-01-02T03:04:05.", "2026-01-02T03:04:05.1234", "2026-01-02T03:04:05Z",
          "12/23/2026 14:05:09"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
}

TEST(DateTimeTest, DifferencesAndDaysCrossMonthAndYearEnds) {
    const DateTime a{2026, 12, 31, 23, 59, 30, 0};
    // 30 + 45.25 = 75.25 seconds, so the minute, hour, day, month and year all roll over and 15.25
    // seconds remain.
    const DateTime b = a.AddSeconds(45.25);
    EXPECT_EQ(b.ToIsoString(), "2027-01-01T00:00:15.250");
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), 45.25);
    EXPECT_DOUBLE_EQ(a.SecondsSince(b), -45.25);
    EXPECT_FALSE(a.SameDay(b));
    EXPECT_EQ(b.DayNumber() - a.DayNumber(), 1);

    eng::FixedClock clock(a);
    clock.Advance(3600 * 6);
    EXPECT_EQ(clock.Now().ToIsoString(), "2027-01-01T05:59:30.000");
}

}  // namespace
