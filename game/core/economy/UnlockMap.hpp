#pragma once

namespace qf {

// The price and the timed wait of unlocking one map.
class UnlockMap {
public:
    int map = 0;
    float cost = 0.0f;
    // Seconds of waiting after the unlock is bought.
    int time_unlock = 0;
    // Seconds one watched advertisement takes off the wait.
    int time_ads = 0;
};

}  // namespace qf
