#pragma once
#include <string>

namespace eng {

// The game's own figures for the line a headless run ends with: the money is the save's total
// (what the player holds), the counts are this run's.
struct GameSummary {
    double money = 0.0;
    long long partsBuilt = 0;
    long long shipsSold = 0;
    long long shipsLaunched = 0;
    // The money as the game shows it; empty while no yard has read the save's money.
    std::string moneyText;
};

}  // namespace eng
