#pragma once

namespace qf {

// One earning level of the work zones: money per finished part and the price of the next level.
class UpgradeIncome {
public:
    int level = 0;
    // Money per finished part, one column per global zone 0..5.
    float income1 = 0.0f;
    float income2 = 0.0f;
    float income3 = 0.0f;
    float income4 = 0.0f;
    float income5 = 0.0f;
    float income6 = 0.0f;
    // Price of the next earning level, per global zone.
    float cost1 = 0.0f;
    float cost2 = 0.0f;
    float cost3 = 0.0f;
    float cost4 = 0.0f;
    float cost5 = 0.0f;
    float cost6 = 0.0f;
};

}  // namespace qf
