#include "game/core/UnitConverter.hpp"

#include "engine/core/DateTime.hpp"
#include "engine/core/FixedClock.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

using qf::UnitConverter;

struct MoneyCase {
    double input;
    const char* text;
};

// The suffix is chosen on the unrounded amount, and rounding follows. So 99960 is 99.96K, still
// below 100, and then shows as "100K", while 999600 stays in thousands as "1000K" and does not
// become "1M".
TEST(UnitConverterTest, MoneyTexts) {
    const MoneyCase cases[] = {
        {0, "0"},
        {0.5, "0"},  // halves to even below 1000 too
        {1.5, "2"},
        {2.5, "2"},
        {42, "42"},
        {999.4, "999"},
        {999.5, "1000"},  // rounds past 1000 without taking a suffix
        {1000, "1K"},
        {1250, "1.2K"},  // 1.25 to even
        {1350, "1.4K"},
        {12345, "12.3K"},
        {99940, "99.9K"},
        {99960, "100K"},  // tested below 1000 before rounding
        {100000, "100K"},
        {123456, "123K"},
        {999499, "999K"},
        {999600, "1000K"},
        {1e6, "1M"},
        {2500000, "2.5M"},
        {1e9, "1B"},
        {1e12, "1T"},
        {1e15, "1aa"},
        {3.1e15, "3.1aa"},
        {1e18, "1ab"},
        {1e90, "1az"},
        {999e90, "999az"},
        {static_cast<double>(FLT_MAX), "340ah"},  // the most money can hold
        {-5, "-5"},
        {-0.4, "0"},  // no "-0"
        {std::nan(""), "0"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(UnitConverter::Convert(c.input), c.text) << c.input;
    }
}

TEST(UnitConverterTest, MoneyHeldNeverReadsMoreThanItIs) {
    const MoneyCase cases[] = {
        {199.9e6, "199M"},  // not "200M" beside an unlock of 200M it cannot pay
        {199.96e6, "199M"},
        {99.96e6, "99.9M"},
        {99960, "99.9K"},  // stays in K rather than
                           // rounding up to 100K
        {999600, "999K"},
        {999.7, "999"},
        {1.3e6, "1.3M"},  // 1.3e6 / 1e6 a hair under 1.3
                          // still reads 1.3
        {12345, "12.3K"},
        {2500000, "2.5M"},
        {0.99, "0"},
        {-0.4, "0"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(UnitConverter::ConvertDown(c.input), c.text) << c.input;
    }
}

TEST(UnitConverterTest, MoneyMissingNeverReadsLessThanItIs) {
    const MoneyCase cases[] = {
        {0.2, "1"},  // a fraction short still needs a coin
        {999.2, "1000"},   {1001, "1.1K"},
        {1.3e6, "1.3M"},  // a hair over 1.3 from the division stays 1.3
        {99.91e6, "100M"}, {150.2e3, "151K"},
        {0.0, "0"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(UnitConverter::ConvertUp(c.input), c.text) << c.input;
    }
}

TEST(UnitConverterTest, MoneyBeyondTheLastSuffixIsPlainNumber) {
    // No suffix fits from 1000^31: the amount in units of 1000^30, without a letter.
    const double az = std::pow(1000.0, 30);
    // Divided by 1000^30 these leave 4096 and 0.5 × 1024 × 1024 = 524288, shown in full with no
    // further shortening.
    EXPECT_EQ(UnitConverter::Convert(4096 * az), "4096");
    EXPECT_EQ(UnitConverter::Convert(0.5 * 1024 * 1024 * az), "524288");
}

TEST(UnitConverterTest, SuffixBoundariesStartAtOne) {
    // Up to 10^21 the powers of 1000 are exact doubles, so each boundary is a clean 1.
    for (int i = 1; i <= 7; ++i) {
        // The format array starts at the first power: index 0 holds the suffix for 1000^1, so the
        // suffix of 1000^i is at i - 1.
        EXPECT_EQ(UnitConverter::Convert(std::pow(1000.0, i)),
                  std::string("1") + UnitConverter::format[i - 1])
            << i;
        // Just below a boundary the smaller unit rounds up to a four-digit number.
        const char* below = i == 1 ? "" : UnitConverter::format[i - 2];
        // For i = 2 the amount is 999600, or 999.6K, which rounds to "1000K". For i = 1 it is
        // 999.6, which has no suffix at all.
        EXPECT_EQ(UnitConverter::Convert(std::pow(1000.0, i) * 0.9996), std::string("1000") + below)
            << i;
    }
}

struct DurationCase {
    int seconds;
    const char* compact;
    const char* clock;
};

// The compact form shows at most two units and leaves out a zero second one but keeps the space
// before it, hence "1m " and "1h ". The clock form shows every unit from the largest one down to
// seconds, with at least minutes and seconds.
TEST(UnitConverterTest, DurationTexts) {
    const DurationCase cases[] = {
        {0, "0s", "00:00"},
        {5, "5s", "00:05"},
        {59, "59s", "00:59"},
        {60, "1m ", "01:00"},
        {65, "1m 5s", "01:05"},
        {3599, "59m 59s", "59:59"},
        {3600, "1h ", "01:00:00"},
        {3661, "1h 1m", "01:01:01"},
        {3605, "1h ", "01:00:05"},  // seconds do not show next to hours
        {86399, "23h 59m", "23:59:59"},
        {86400, "1d ", "01:00:00:00"},
        {90000, "1d 1h", "01:01:00:00"},
        {90061, "1d 1h", "01:01:01:01"},
        {172800, "2d ", "02:00:00:00"},
        {100 * 86400 + 5, "100d ", "100:00:00:05"},
    };
    for (const DurationCase& c : cases) {
        EXPECT_EQ(UnitConverter::ConvertTime(c.seconds), c.compact) << c.seconds;
        EXPECT_EQ(UnitConverter::ConvertTime2(c.seconds), c.clock) << c.seconds;
    }
}

TEST(UnitConverterTest, NegativeDurationsKeepTheirSign) {
    EXPECT_EQ(UnitConverter::ConvertTime(-5), "-5s");
    // The sign stays with the seconds, and the zero minutes carry none.
    EXPECT_EQ(UnitConverter::ConvertTime2(-5), "00:-05");
}

class OfflineTest : public ::testing::Test {
protected:
    eng::DateTime exit{2026, 12, 23, 14, 5, 9, 123};
    // Initialized from exit, so it must stay declared after it: members are built in the order of
    // their declaration.
    eng::FixedClock clock{exit};

    // Reads exit at the time of the call, so a test may assign a new exit first and still get an
    // offset from it.
    int AwayAfter(double seconds) {
        clock.Set(exit.AddSeconds(seconds));
        return UnitConverter::Offline(exit.ToIsoString(), clock);
    }
};

TEST_F(OfflineTest, RoundsHalvesToEven) {
    EXPECT_EQ(AwayAfter(0), 0);
    EXPECT_EQ(AwayAfter(100.4), 100);
    EXPECT_EQ(AwayAfter(100.5), 100);
    EXPECT_EQ(AwayAfter(100.6), 101);
    EXPECT_EQ(AwayAfter(101.5), 102);
    EXPECT_EQ(AwayAfter(7 * 3600), 25200);
}

TEST_F(OfflineTest, CountsAcrossDaysAndYears) {
    exit = {2026, 12, 31, 23, 59, 59, 500};
    EXPECT_EQ(AwayAfter(2 * 86400 + 1), 2 * 86400 + 1);
}

TEST_F(OfflineTest, ClockSetBackGivesNegative) {
    // -90.5 lies halfway between -91 and -90, and the even one wins, as it does for positive
    // times.
    EXPECT_EQ(AwayAfter(-90.5), -90);
}

TEST_F(OfflineTest, EmptyOrUnreadableTextIsNoTimeAway) {
    // The clock stands 500 s after the exit, so a 0 below can only come from refusing the text,
    // not from equal times.
    clock.Set(exit.AddSeconds(500));
    EXPECT_EQ(UnitConverter::Offline("", clock), 0);
    EXPECT_EQ(UnitConverter::Offline("12/23/2026 14:05:09", clock), 0);
    EXPECT_EQ(UnitConverter::Offline("2026-12-23T14:05:09.123 and more", clock), 0);
}

TEST_F(OfflineTest, DecadesAwayStayWithinAnInt) {
    // This is 3153600000 s, above the INT_MAX of 2147483647, so the result must be capped there.
    // The factor 100.0 keeps the product in double, because in int it would overflow.
    clock.Set(exit.AddSeconds(100.0 * 365 * 86400));
    EXPECT_EQ(UnitConverter::Offline(exit.ToIsoString(), clock), INT_MAX);
}

}  // namespace
