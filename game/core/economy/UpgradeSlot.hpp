#pragma once

namespace qf {

// One sale-slot level; kept in the table though the sale yard has a single test place.
class UpgradeSlot {
public:
    int level = 0;
    float slot = 0.0f;
    float cost = 0.0f;
};

}  // namespace qf
