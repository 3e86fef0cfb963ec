/*
 * Turns the named columns of the economy table's rows into lists indexed by number, so a caller
 * picks a zone or map by index instead of by field name. Until BuildFrom has run, PriceList
 * returns an empty list; SheetRows counts the table's own rows and needs no build.
 */
#include "game/core/economy/EconomyLists.hpp"

namespace qf {

void EconomyLists::BuildFrom(const quayForge_Ecotable& table) {
    // Rows are appended below, so without this a second build would leave the old rows in front of
    // the new ones.
    listUpgradeIncomeCost.clear();
    listUpgradeSpeedCost.clear();
    listUpgradeWorkerCost.clear();
    listUpgradeIncome.clear();
    listSaleSpeedCost.clear();
    listSalePriceCost.clear();
    listSalePriceIncome.clear();

    for (const UpgradeIncome& row : table.Upgrade_Income) {
        // The order in the braces fixes the column: cost5 of row 3 is read back as [3][4].
        listUpgradeIncomeCost.push_back(
            {row.cost1, row.cost2, row.cost3, row.cost4, row.cost5, row.cost6});
        listUpgradeIncome.push_back(
            {row.income1, row.income2, row.income3, row.income4, row.income5, row.income6});
    }
    for (const UpgradeSpeed& row : table.Upgrade_Speed) {
        listUpgradeSpeedCost.push_back(
            {row.cost1, row.cost2, row.cost3, row.cost4, row.cost5, row.cost6});
    }
    for (const UpgradeWorker& row : table.Upgrade_Worker) {
        listUpgradeWorkerCost.push_back(
            {row.cost1, row.cost2, row.cost3, row.cost4, row.cost5, row.cost6});
    }
    for (const UpgradeSpeedTest& row : table.Upgrade_Speed_Test) {
        listSaleSpeedCost.push_back({row.cost1, row.cost2});
    }
    // The record's interleaved fields are split here, so price and cost share the same [row][map]
    // index.
    for (const UpgradeIncomeTest& row : table.Upgrade_Income_Test) {
        listSalePriceCost.push_back({row.cost1, row.cost2});
        listSalePriceIncome.push_back({row.income1, row.income2});
    }
}

const std::vector<std::vector<float>>& EconomyLists::PriceList(UpgradeKind kind) const {
    switch (kind) {
        case UpgradeKind::Earning:
            return listUpgradeIncomeCost;
        case UpgradeKind::Speed:
            return listUpgradeSpeedCost;
        default:
            return listUpgradeWorkerCost;
    }
}

int EconomyLists::SheetRows(const quayForge_Ecotable& table, UpgradeKind kind) {
    switch (kind) {
        case UpgradeKind::Earning:
            return static_cast<int>(table.Upgrade_Income.size());
        case UpgradeKind::Speed:
            return static_cast<int>(table.Upgrade_Speed.size());
        default:
            return static_cast<int>(table.Upgrade_Worker.size());
    }
}

}  // namespace qf
