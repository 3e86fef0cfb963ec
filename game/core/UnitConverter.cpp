#include "game/core/UnitConverter.hpp"

#include "engine/core/DateTime.hpp"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <string>

namespace qf {
namespace {

// Halves to the even neighbour (the default rounding mode is round-to-nearest-even).
double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

// The shortest text that reads back as the same double, without a trailing ".0".
std::string DefaultText(double value) {
    if (value == 0.0) {
        return "0";  // also -0, which a negative amount rounded to zero would give
    }
    return fmt::format("{}", value);
}

// At least two digits, the sign in front of them.
// Written by hand: the HUD's countdowns format a time every frame.
void AppendTwoDigits(std::string& out, int value) {
    long long v = value;
    if (v < 0) {
        out += '-';
        v = -v;
    }
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (n < 2) {
        out += '0';
    }
    while (n > 0) {
        out += digits[--n];
    }
}

}  // namespace

const std::array<const char*, 30> UnitConverter::format = {
    "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
    "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};

namespace {

// Towards zero, forgiving the last bits a division by a power of 1000 may lose (1.3e6 / 1e6
// can come out a hair under 1.3).
double RoundDown(double value) {
    return std::trunc(value + (value < 0.0 ? -1e-9 : 1e-9));
}

// Away from zero, with the same forgiveness for the last bits.
double RoundUp(double value) {
    return std::ceil(value - 1e-9);
}

std::string MoneyText(double input, double (*round)(double)) {
    if (std::isnan(input)) {
        return "0";
    }
    if (input < 1000.0) {
        return DefaultText(round(input));
    }
    for (int i = 1; i <= static_cast<int>(UnitConverter::format.size()); ++i) {
        double a = input / std::pow(1000.0, i);
        if (a < 1000.0) {
            double rounded = a < 100.0 ? round(a * 10.0) / 10.0 : round(a);
            return DefaultText(rounded) + UnitConverter::format[i - 1];
        }
    }
    return DefaultText(input / std::pow(1000.0, static_cast<int>(UnitConverter::format.size())));
}

}  // namespace

std::string UnitConverter::Convert(double input) {
    return MoneyText(input, RoundHalfEven);
}

std::string UnitConverter::ConvertDown(double input) {
    return MoneyText(input, RoundDown);
}

std::string UnitConverter::ConvertUp(double input) {
    return MoneyText(input, RoundUp);
}

std::string UnitConverter::ConvertTime(int second) {
    int d = second / 86400;
    int h = (second % 86400) / 3600;
    int m = (second % 3600) / 60;
    int s = second % 60;
    if (second >= 86400) {
        return std::to_string(d) + "d " + (h >= 1 ? std::to_string(h) + "h" : "");
    }
    if (second % 86400 >= 3600) {
        return std::to_string(h) + "h " + (m >= 1 ? std::to_string(m) + "m" : "");
    }
    if (second % 3600 >= 60) {
        return std::to_string(m) + "m " + (s >= 1 ? std::to_string(s) + "s" : "");
    }
    return std::to_string(s) + "s";
}

std::string UnitConverter::ConvertTime2(int second) {
    int d = second / 86400;
    int h = (second % 86400) / 3600;
    int m = (second % 3600) / 60;
    int s = second % 60;
    std::string out;
    if (second >= 86400) {
        AppendTwoDigits(out, d);
        out += ':';
    }
    if (second >= 3600) {
        AppendTwoDigits(out, h);
        out += ':';
    }
    AppendTwoDigits(out, m);
    out += ':';
    AppendTwoDigits(out, s);
    return out;
}

int UnitConverter::Offline(std::string_view dateTime, const eng::LocalClock& clock) {
    if (dateTime.empty()) {
        return 0;
    }
    std::optional<eng::DateTime> saved = eng::DateTime::Parse(dateTime);
    if (!saved) {
        return 0;
    }
    // Counted in whole milliseconds so a half second is exact before it is rounded.
    long long ms = clock.Now().ToMilliseconds() - saved->ToMilliseconds();
    double seconds = RoundHalfEven(static_cast<double>(ms) / 1000.0);
    if (seconds >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (seconds <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(seconds);
}

}  // namespace qf
