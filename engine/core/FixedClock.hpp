#pragma once
#include "engine/core/LocalClock.hpp"

namespace eng {

// A clock that shows what it is told: tests set the day and step the time by hand.
class FixedClock final : public LocalClock {
public:
    explicit FixedClock(DateTime start = DateTime{2026, 1, 1, 12, 0, 0, 0}) : now(start) {}
    DateTime Now() const override { return now; }
    void Set(const DateTime& value) { now = value; }
    void Advance(double seconds) { now = now.AddSeconds(seconds); }

private:
    DateTime now;
};

}  // namespace eng
