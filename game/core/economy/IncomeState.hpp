#pragma once
#include <span>

namespace qf {

// The saved levels and unlocks the income formulas read, each array by global zone 0..5 (a view
// of the saved state's own arrays; it owns nothing).
struct IncomeState {
    std::span<const int> listLevelEarning;
    std::span<const int> listLevelSpeed;
    std::span<const int> listLevelWorker;
    std::span<const int> listOperatorUnlock;
    int numMapUnlocked = 1;
};

}  // namespace qf
