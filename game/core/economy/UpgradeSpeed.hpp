#pragma once

namespace qf {

// One speed level of the work zones: the zone's speed factor and the price of the next level.
class UpgradeSpeed {
public:
    int level = 0;
    float speed = 0.0f;
    // Price of the next speed level, one column per global zone 0..5.
    float cost1 = 0.0f;
    float cost2 = 0.0f;
    float cost3 = 0.0f;
    float cost4 = 0.0f;
    float cost5 = 0.0f;
    float cost6 = 0.0f;
};

}  // namespace qf
