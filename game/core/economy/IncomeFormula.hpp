#pragma once
#include "game/core/economy/EconomyLists.hpp"
#include "game/core/economy/IncomeState.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"

namespace qf {

// Turns zone levels into money per second, in 32-bit float as the map list and the income of
// the other maps show it.
class IncomeFormula {
public:
    static constexpr int kZonesPerMap = 3;
    static constexpr int kTotalMap = 2;

    // ⌊worker⌋ × income × speed / 16, formed left to right in float: the fractional worker
    // does not earn, and one worker at speed 1 finishes a part about every 16 s.
    static float GetFormulaIncome(float income, float worker, float speed);
    // The same rate in double with the fractional worker counted as progress towards the next
    // one, as the workers row's bar shows it: where a zone's income is heading.
    static double GetProgressIncome(double workers, float income, float speed);

    // Money per second of global zone g at its saved levels, whether or not it is unlocked.
    static float GetZoneIncome(const quayForge_Ecotable& table, const EconomyLists& lists,
                               const IncomeState& state, int g);

    // Money per second of a map: its first zone always, zones 1 and 2 when unlocked.
    static float GetIncomeForMap(const quayForge_Ecotable& table, const EconomyLists& lists,
                                 const IncomeState& state, int map);

    // Money per second of every unlocked map other than `map`; 0 with one map.
    static float GetIncomeFromOtherMap(const quayForge_Ecotable& table, const EconomyLists& lists,
                                       const IncomeState& state, int map);
};

}  // namespace qf
