/*
 * Words the gain of an upgrade offer by comparing the table row of the current level with the row
 * the offer would reach. Text handles the zone kinds and SaleText the sale yard's two rows; both
 * cap the target level at the last row and share Faster for speeds. No state is kept, and an empty
 * string comes back whenever there is no gain to name.
 */
#include "game/upgrades/UpgradeEffect.hpp"

#include "game/core/UnitConverter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

std::string Faster(float now, float then, const char* what) {
    // Written as negated comparisons so that NaN is refused too, and a zero speed never reaches
    // the division.
    if (!(now > 0.0f) || !(then > now)) {
        return std::string();
    }
    // From 2.0 to 2.5 gives +25%. A real gain that rounds to 0, such as 0.4%, is still shown as
    // +1%.
    const long long percent = std::llround((then / now - 1.0f) * 100.0f);
    return fmt::format("+{}% {}", std::max(1LL, percent), what);
}

// Both levels must be valid rows; Text ensures this before calling.
std::string Workers(const std::vector<UpgradeWorker>& rows, int level, int to) {
    const int now = static_cast<int>(std::floor(rows[static_cast<size_t>(level)].worker));
    const int then = static_cast<int>(std::floor(rows[static_cast<size_t>(to)].worker));
    if (then > now) {
        const int gain = then - now;
        return fmt::format("+{} worker{}", gain, gain == 1 ? "" : "s");
    }
    // The whole part of the table's value is the crew: say how far the next worker is.
    for (int l = to + 1; l < static_cast<int>(rows.size()); ++l) {
        if (static_cast<int>(std::floor(rows[static_cast<size_t>(l)].worker)) > now) {
            // Counted from the current level, not from the offered one: at level 4 with 2.2, and
            // row 7 the first to reach 3, it reads "+1 worker in 3 lvls". If no later row gets
            // there, the text stays empty.
            const int left = l - level;
            return fmt::format("+1 worker in {} lvl{}", left, left == 1 ? "" : "s");
        }
    }
    return std::string();
}

}  // namespace

std::string UpgradeEffect::Text(const quayForge_Ecotable& table, const EconomyLists& lists,
                                UpgradeKind kind, int globalZone, int level, int count) {
    const int rows = EconomyLists::SheetRows(table, kind);
    // An empty sheet is caught here as well, since rows - 1 is then -1.
    if (level < 0 || level >= rows - 1) {
        return std::string();
    }
    // With 50 rows, level 47 and a count of 10, the target is row 49, so the text covers only the
    // two levels left. A count below 1 is taken as 1, which keeps the target above the current
    // level.
    const int to = std::min(level + std::max(count, 1), rows - 1);
    switch (kind) {
        case UpgradeKind::Workers:
            return Workers(table.Upgrade_Worker, level, to);
        case UpgradeKind::Speed: {
            return Faster(table.Upgrade_Speed[static_cast<size_t>(level)].speed,
                          table.Upgrade_Speed[static_cast<size_t>(to)].speed, "speed");
        }
        case UpgradeKind::Earning: {
            const auto& income = lists.listUpgradeIncome;
            const size_t g = static_cast<size_t>(std::max(globalZone, 0));
            if (static_cast<size_t>(to) >= income.size() ||
                g >= income[static_cast<size_t>(to)].size()) {
                return std::string();
            }
            // The cast comes before the subtraction, so the difference is taken in double.
            const double gain = static_cast<double>(income[static_cast<size_t>(to)][g]) -
                                income[static_cast<size_t>(level)][g];
            return gain > 0.0 ? "+" + UnitConverter::Convert(gain) + " a part" : std::string();
        }
    }
    return std::string();
}

std::string UpgradeEffect::SaleText(const quayForge_Ecotable& table, const EconomyLists& lists,
                                    bool salePrice, int map, int level, int count) {
    const int rows = static_cast<int>(salePrice ? table.Upgrade_Income_Test.size()
                                                : table.Upgrade_Speed_Test.size());
    // The same bounds as in Text, measured on the sheet of the row asked for.
    if (level < 0 || level >= rows - 1) {
        return std::string();
    }
    const size_t to = static_cast<size_t>(std::min(level + std::max(count, 1), rows - 1));
    const size_t from = static_cast<size_t>(level);
    if (!salePrice) {
        return Faster(table.Upgrade_Speed_Test[from].speed, table.Upgrade_Speed_Test[to].speed,
                      "test speed");
    }
    const auto& prices = lists.listSalePriceIncome;
    const size_t m = static_cast<size_t>(std::max(map, 0));
    // Prices are indexed by level, then map. They are a separate list from the sheet that gave the
    // row count, so both levels are checked against its size before reading.
    if (to >= prices.size() || m >= prices[to].size() || m >= prices[from].size()) {
        return std::string();
    }
    const double gain = static_cast<double>(prices[to][m]) - prices[from][m];
    return gain > 0.0 ? "+" + UnitConverter::Convert(gain) + " a ship" : std::string();
}

}  // namespace qf
