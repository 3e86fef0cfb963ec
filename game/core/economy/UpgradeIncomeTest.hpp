#pragma once

namespace qf {

// One sale-price level of the sale yard, per map: the ship's price and the next level's price.
class UpgradeIncomeTest {
public:
    int level = 0;
    // Map 0's sale price and next-level price, then map 1's (interleaved, as authored).
    float income1 = 0.0f;
    float cost1 = 0.0f;
    float income2 = 0.0f;
    float cost2 = 0.0f;
};

}  // namespace qf
