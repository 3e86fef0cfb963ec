#pragma once
#include "engine/core/DateTime.hpp"

namespace eng {

// The player's local date and time. The game asks it for "now" instead of reading the system
// clock, so tests and tools can set the day and the time away.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime Now() const = 0;
};

}  // namespace eng
