/*
 * Reads the system clock once and splits that instant into local calendar fields and milliseconds.
 */
#include "engine/core/SystemClock.hpp"

#include <chrono>
#include <ctime>

namespace eng {

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime t;
    // std::tm counts years from 1900 and months from 0.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // Before 1970 the count is negative; the second modulo folds a remainder of -1 to 999.
    t.millisecond = static_cast<int>(((ms.count() % 1000) + 1000) % 1000);
    return t;
}

}  // namespace eng
