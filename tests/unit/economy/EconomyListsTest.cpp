/*
 * A small fixture table is loaded and turned into per-level lists, which are compared with known
 * numbers. The outer index is the row (level) and the inner index the column (zone or map). A
 * second build from a shortened table then shows that the lists follow the table's current rows.
 */
#include "game/core/economy/EconomyLists.hpp"
#include "game/core/economy/EcotableLoader.hpp"

#include "unit/economy/EconomyTestData.hpp"

#include <gtest/gtest.h>

namespace {

using Lists = std::vector<std::vector<float>>;

TEST(EconomyListsTest, CopiesColumnsByRowInColumnOrder) {
    const qf::quayForge_Ecotable table =
        qf::EcotableLoader::Load(qf::test::EconomyFixture("minimal.json"));
    qf::EconomyLists lists;
    lists.BuildFrom(table);

    EXPECT_EQ(lists.listUpgradeIncome[2], (std::vector<float>{110, 220, 330, 440, 550, 660}));
    EXPECT_EQ(lists.listUpgradeIncomeCost[1],
              (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f}));
    EXPECT_EQ(lists.listUpgradeSpeedCost[2], (std::vector<float>{12, 22, 32, 42, 52, 62}));
    // Lists take their length from their own sheet, so the crew costs have four rows where the
    // speed costs have three.
    EXPECT_EQ(lists.listUpgradeWorkerCost.size(), 4u);
    EXPECT_EQ(lists.listUpgradeWorkerCost[3], (std::vector<float>(6, 8.0f)));
    EXPECT_EQ(lists.listSaleSpeedCost, (Lists{{50, 500}, {60, 600}}));
    // The sale-price sheet interleaves price and cost per map; the lists part them again.
    EXPECT_EQ(lists.listSalePriceCost, (Lists{{70, 700}, {80, 800}}));
    EXPECT_EQ(lists.listSalePriceIncome, (Lists{{1000, 2000}, {1100, 2200}}));
}

TEST(EconomyListsTest, RebuildingReplacesTheOldLists) {
    qf::quayForge_Ecotable table =
        qf::EcotableLoader::Load(qf::test::EconomyFixture("minimal.json"));
    qf::EconomyLists lists;
    lists.BuildFrom(table);
    table.Upgrade_Income.pop_back();
    table.Upgrade_Income_Test.pop_back();
    lists.BuildFrom(table);
    // Income and its cost shrink together because both come from the shortened sheet. Appending
    // instead of replacing would give 3 + 2 = 5 rows here.
    EXPECT_EQ(lists.listUpgradeIncome.size(), 2u);
    EXPECT_EQ(lists.listUpgradeIncomeCost.size(), 2u);
    EXPECT_EQ(lists.listSalePriceIncome.size(), 1u);
    // This sheet was left alone, so its three rows must come back once, not twice.
    EXPECT_EQ(lists.listUpgradeSpeedCost.size(), 3u);
}

}  // namespace
