/*
 * Converts between calendar fields and a count of milliseconds since 1970, and between the fields
 * and ISO text. Differences and additions go through the count, so month lengths and leap years
 * matter only in the day conversions and in the check Parse makes.
 */
#include "engine/core/DateTime.hpp"

#include <fmt/format.h>
#include <cmath>

namespace eng {

namespace {

constexpr int64_t kMsPerDay = 86'400'000;

// Days from 1970-01-01 to the civil date (proleptic Gregorian), valid for any year.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, which puts the leap day at the very end: January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too, so yoe stays within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: April is month 1 of this count, (153 * 1 + 2) / 5 = 31, the length of
    // March.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, through the same 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365; the last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// The month must be within 1..12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// Reads exactly `count` decimal digits at `pos`.
bool Digits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, month, day);
}

int64_t DateTime::ToMilliseconds() const {
    return DayNumber() * kMsPerDay +
           ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

DateTime DateTime::FromMilliseconds(int64_t ms) {
    int64_t days = ms / kMsPerDay;
    int64_t rest = ms % kMsPerDay;
    // Division truncates toward zero, so times before 1970 borrow a day: -1 ms becomes day -1 with
    // 86399999 ms, 1969-12-31T23:59:59.999.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

std::string DateTime::ToIsoString() const {
    return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:03d}", year, month, day, hour,
                       minute, second, millisecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime t;
    // The length is tested first, so the fixed positions after it exist.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) ||
        !Digits(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    if (text.size() > 19) {
        const size_t fraction = text.size() - 20;
        if (text[19] != '.' || fraction < 1 || fraction > 3 ||
            !Digits(text, 20, fraction, t.millisecond)) {
            return std::nullopt;
        }
        // Scales a short fraction to milliseconds: ".5" is read as 5 and becomes 500.
        for (size_t i = fraction; i < 3; ++i) {
            t.millisecond *= 10;
        }
    }
    // The month is checked before DaysInMonth uses it.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ToMilliseconds() - earlier.ToMilliseconds()) / 1000.0;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest millisecond, as a product just under a whole number would lose one if
    // cut off.
    return FromMilliseconds(ToMilliseconds() +
                            static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

bool DateTime::SameDay(const DateTime& other) const {
    return year == other.year && month == other.month && day == other.day;
}

}  // namespace eng
