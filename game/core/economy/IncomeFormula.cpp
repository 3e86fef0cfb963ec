#include "game/core/economy/IncomeFormula.hpp"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

// A saved level outside the table reads the nearest row, so a damaged save cannot read past
// the end of a sheet.
size_t Row(int level, size_t rows) {
    return static_cast<size_t>(std::clamp(level, 0, static_cast<int>(rows) - 1));
}

int At(std::span<const int> values, int g, int fallback) {
    return g >= 0 && static_cast<size_t>(g) < values.size() ? values[g] : fallback;
}

}  // namespace

float IncomeFormula::GetFormulaIncome(float income, float worker, float speed) {
    float wholeWorkers = std::floor(worker);
    float product = wholeWorkers * income;
    product = product * speed;
    return product * 0.0625f;
}

double IncomeFormula::GetProgressIncome(double workers, float income, float speed) {
    return workers * income * speed / 16.0;
}

float IncomeFormula::GetZoneIncome(const quayForge_Ecotable& table, const EconomyLists& lists,
                                   const IncomeState& state, int g) {
    if (g < 0 || g >= kZonesPerMap * kTotalMap || lists.listUpgradeIncome.empty() ||
        table.Upgrade_Worker.empty() || table.Upgrade_Speed.empty()) {
        return 0.0f;
    }
    float income = lists.listUpgradeIncome[Row(At(state.listLevelEarning, g, 1),
                                               lists.listUpgradeIncome.size())][g];
    float worker =
        table.Upgrade_Worker[Row(At(state.listLevelWorker, g, 1), table.Upgrade_Worker.size())]
            .worker;
    float speed =
        table.Upgrade_Speed[Row(At(state.listLevelSpeed, g, 1), table.Upgrade_Speed.size())].speed;
    return GetFormulaIncome(income, worker, speed);
}

float IncomeFormula::GetIncomeForMap(const quayForge_Ecotable& table, const EconomyLists& lists,
                                     const IncomeState& state, int map) {
    if (map < 0 || map >= kTotalMap) {
        return 0.0f;
    }
    int b = map * kZonesPerMap;
    float total = GetZoneIncome(table, lists, state, b);
    for (int g = b + 1; g < b + kZonesPerMap; ++g) {
        if (At(state.listOperatorUnlock, g, 0) == 1) {
            total += GetZoneIncome(table, lists, state, g);
        }
    }
    return total;
}

float IncomeFormula::GetIncomeFromOtherMap(const quayForge_Ecotable& table,
                                           const EconomyLists& lists, const IncomeState& state,
                                           int map) {
    // Summed over the other maps rather than all maps less this one: in float the subtraction
    // leaves a rounding residue (never exactly 0 with one map) and goes negative when `map`
    // itself is not unlocked, and the yard adds this amount to the money every frame.
    int maps = std::min(state.numMapUnlocked, kTotalMap);
    float total = 0.0f;
    for (int m = 0; m < maps; ++m) {
        if (m != map) {
            total += GetIncomeForMap(table, lists, state, m);
        }
    }
    return total;
}

}  // namespace qf
