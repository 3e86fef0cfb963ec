#pragma once

namespace qf {

// The price of unlocking one work zone, rows by global zone 0..5.
class UnlockData {
public:
    int zone = 0;
    float cost = 0.0f;
};

}  // namespace qf
