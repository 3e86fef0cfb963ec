#pragma once
#include "engine/core/LocalClock.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <string>
#include <string_view>

namespace qf {

// The game's money and duration texts and the one place that turns the saved exit time into
// seconds away. A scene component without state of its own: every operation is static.
class UnitConverter : public eng::Component {
public:
    // Suffix of 1000^(i + 1): "K", "M", "B", "T", then "aa" to "az".
    static const std::array<const char*, 30> format;

    // Money text: below 1000 the amount rounded to a whole number; above, the amount in the
    // largest fitting power of 1000 with one decimal below 100 (12.5K, 3.1aa) and none from 100
    // (123K). Halves round to even. The test against 1000 comes before rounding, so 999 600
    // shows as 1000K.
    static std::string Convert(double input);
    // The same text rounded towards zero, for money held: it never reads more than there is,
    // so 199.96M shows as "199.9M" beside a price of "200M" it cannot pay.
    static std::string ConvertDown(double input);
    // The same text rounded away from zero, for money still missing: "Need 1.3K" is never
    // less than the player needs.
    static std::string ConvertUp(double input);
    // Compact duration with unit letters, two units at most: "1d 5h", "1h 1m", "1m 5s", "59s".
    // The space after the first unit stays when the second is zero ("2d ").
    static std::string ConvertTime(int second);
    // Clock duration, two digits a field: "05:09", "01:05:09", "02:01:05:09".
    static std::string ConvertTime2(int second);
    // Whole seconds from the saved local date-time to the clock's now, halves to even;
    // negative when the clock was set back. The empty text (never saved) and a text that does
    // not read as a date-time count as no time away.
    static int Offline(std::string_view dateTime, const eng::LocalClock& clock);
};

}  // namespace qf
