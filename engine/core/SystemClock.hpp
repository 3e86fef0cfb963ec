#pragma once
#include "engine/core/LocalClock.hpp"

namespace eng {

// The machine's local time, to the millisecond.
class SystemClock final : public LocalClock {
public:
    DateTime Now() const override;
};

}  // namespace eng
