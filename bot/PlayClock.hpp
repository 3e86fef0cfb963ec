#pragma once
#include "engine/core/DateTime.hpp"
#include "engine/core/LocalClock.hpp"

#include <cstdint>

namespace bot {

// The session's clock: its start and the whole milliseconds since, set every frame and turned
// into a date only when the game asks for one, which it does a few times a game minute.
class PlayClock final : public eng::LocalClock {
public:
    // The span of dates a save's text holds (four-digit years): 0001-01-01 to the last
    // millisecond of 9999. A session's clock must stay within it.
    static constexpr std::int64_t kEarliestMs = -62135596800000;
    static constexpr std::int64_t kLatestMs = 253402300799999;

    // Whether `seconds` after `start` is still a date a save can hold.
    static bool Reaches(const eng::DateTime& start, double seconds) {
        const double end = static_cast<double>(start.ToMilliseconds()) + seconds * 1000.0;
        return end >= static_cast<double>(kEarliestMs) && end <= static_cast<double>(kLatestMs);
    }

    explicit PlayClock(const eng::DateTime& start) : startMs(start.ToMilliseconds()) {}
    void SetElapsed(std::int64_t milliseconds) { elapsedMs = milliseconds; }
    eng::DateTime Now() const override {
        return eng::DateTime::FromMilliseconds(startMs + elapsedMs);
    }

private:
    std::int64_t startMs;
    std::int64_t elapsedMs = 0;
};

}  // namespace bot
