#pragma once
#include "engine/core/DateTime.hpp"
#include "engine/core/LocalClock.hpp"

#include <cstdint>

namespace bot {

// The session's clock: its start and the whole milliseconds since, set every frame and turned
// into a date only when the game asks for one, which it does a few times a game minute.
class PlayClock final : public eng::LocalClock {
public:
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
