#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A local calendar date and time to the millisecond, without a time zone: what the player's
// clock shows. Saves keep it as ISO 8601 text ("2026-12-23T14:05:09.123").
struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // Milliseconds since 1970-01-01T00:00:00.000 of the same (zone-less) calendar.
    int64_t ToMilliseconds() const;
    static DateTime FromMilliseconds(int64_t ms);

    // "YYYY-MM-DDTHH:MM:SS.mmm".
    std::string ToIsoString() const;
    // Reads the text ToIsoString writes, also without the milliseconds or with 1 to 3 fraction
    // digits; anything else, or a date that does not exist, gives nothing.
    static std::optional<DateTime> Parse(std::string_view text);

    // Seconds from `earlier` to this instant (negative when this one is earlier).
    double SecondsSince(const DateTime& earlier) const;
    DateTime AddSeconds(double seconds) const;
    // Whether both fall on the same calendar day.
    bool SameDay(const DateTime& other) const;
    // Days since 1970-01-01 (the calendar day number).
    int64_t DayNumber() const;

    bool operator==(const DateTime& other) const {
        return ToMilliseconds() == other.ToMilliseconds();
    }
    bool operator<(const DateTime& other) const {
        return ToMilliseconds() < other.ToMilliseconds();
    }
};

}  // namespace eng
