#pragma once

namespace eng {

// The game's own figures for the line a headless run ends with.
struct GameSummary {
    double money = 0.0;
    long long partsBuilt = 0;
    long long shipsSold = 0;
};

}  // namespace eng
