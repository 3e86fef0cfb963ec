#pragma once
#include "game/core/economy/UpgradeKind.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"

#include <vector>

namespace qf {

// The cost and income columns of the economy table copied into lists indexed
// [row][column − 1]: by level and global zone for the zone tables, by level and map for the
// sale tables. The speed and worker values themselves stay in the table's rows.
class EconomyLists {
public:
    // Rebuilds the seven lists from the table (any earlier contents are replaced).
    void BuildFrom(const quayForge_Ecotable& table);

    std::vector<std::vector<float>> listUpgradeIncomeCost;
    std::vector<std::vector<float>> listUpgradeSpeedCost;
    std::vector<std::vector<float>> listUpgradeWorkerCost;
    std::vector<std::vector<float>> listUpgradeIncome;
    std::vector<std::vector<float>> listSaleSpeedCost;
    std::vector<std::vector<float>> listSalePriceCost;
    std::vector<std::vector<float>> listSalePriceIncome;

    // A zone upgrade's price list, [level][global zone].
    const std::vector<std::vector<float>>& PriceList(UpgradeKind kind) const;
    // Rows of the kind's sheet of the economy table.
    static int SheetRows(const quayForge_Ecotable& table, UpgradeKind kind);
};

}  // namespace qf
