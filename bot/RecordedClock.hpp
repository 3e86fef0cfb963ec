#pragma once
#include "engine/core/LocalClock.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace bot {

// A person's clock played back: each reading the game makes gets the next one the recording
// kept. A playback that reads the clock more often than the session did has gone another way;
// it gets the last reading again, and says so.
class RecordedClock final : public eng::LocalClock {
public:
    explicit RecordedClock(std::vector<int64_t> readings = {}) : readings(std::move(readings)) {}

    eng::DateTime Now() const override {
        if (next < readings.size()) {
            return eng::DateTime::FromMilliseconds(readings[next++]);
        }
        ++extra;
        return readings.empty() ? eng::DateTime{}
                                : eng::DateTime::FromMilliseconds(readings.back());
    }
    // Readings served, and asked for beyond the recording's.
    size_t Served() const { return next; }
    size_t Extra() const { return extra; }
    size_t Recorded() const { return readings.size(); }

private:
    std::vector<int64_t> readings;
    mutable size_t next = 0;
    mutable size_t extra = 0;
};

}  // namespace bot
