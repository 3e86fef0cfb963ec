#pragma once

namespace qf {

// One crew level of the work zones: the worker count and the price of the next level.
class UpgradeWorker {
public:
    int level = 0;
    // The whole part is the crew size; the fraction is progress towards the next worker.
    float worker = 0.0f;
    // Price of the next worker level, per global zone 0..5.
    float cost1 = 0.0f;
    float cost2 = 0.0f;
    float cost3 = 0.0f;
    float cost4 = 0.0f;
    float cost5 = 0.0f;
    float cost6 = 0.0f;
};

}  // namespace qf
