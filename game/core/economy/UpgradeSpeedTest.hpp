#pragma once

namespace qf {

// One test-speed level of the sale yard: the test's time scale and the next level's price.
class UpgradeSpeedTest {
public:
    int level = 0;
    float speed = 0.0f;
    // Price of the next level on map 0 and map 1.
    float cost1 = 0.0f;
    float cost2 = 0.0f;
};

}  // namespace qf
