#pragma once
#include <functional>

namespace eng {

// The game's own figures for the line a headless run ends with.
struct GameSummary {
    double money = 0.0;
    long long partsBuilt = 0;
    long long shipsSold = 0;
};

// Set by the game's content at scene registration; read once when a run ends, after the quit
// hooks, so it must not reach objects a scene load may have destroyed. Unset means zeros.
using SummaryProvider = std::function<GameSummary()>;

}  // namespace eng
