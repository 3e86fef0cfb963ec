/*
 * Checks how the two sale upgrade rows price an offer, show it and carry out the purchase. The
 * parameterised test loads a level and a purchase size, sets the money, compares the row with the
 * expected offer and, if it can be bought, presses it and checks levels and money. A separate test
 * changes the money between pricing and press.
 */
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "tests/scenario/sale/SaleFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qf::test {

// The fixture's sale rows: test speed levels 0..10, the price of level L being 100 (L + 1);
// sale price levels 0..20, the price of level L being 10 (L + 1).
struct RowCase {
    const char* name;
    int row;  // 0 sale price, 1 test speed
    // Levels asked for in one purchase; the row may offer fewer.
    int toggle;
    int level;
    double money;
    // Levels really offered, limited by the money and by the levels left, but 1 even when nothing
    // can be bought.
    int count;
    double cost;
    bool buyable;
    bool buttonShown;
};

class SaleUpgradeTest : public SaleFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SaleUpgradeTest, RowOffersAndBuys) {
    const RowCase& c = GetParam();
    // Level and purchase size are seeded before StartYard so that the yard loads with them.
    savedInts.push_back({c.row == 0 ? "levelSalePrice0" : "levelSaleSpeed0", c.level});
    savedInts.push_back({"numUpgrade", c.toggle});
    StartYard();
    StepFrames(2);
    Ui()->state.moneyTotal = c.money;
    // The money was written straight into the state, so the rows are refreshed to price against
    // it.
    Sale()->RefreshUI();
    UpgradeController* row = Sale()->upgrades.listUpgrade[static_cast<size_t>(c.row)];
    EXPECT_EQ(row->numUpgrade, c.count);
    EXPECT_EQ(row->textNumUpgrade->text, "x" + std::to_string(c.count) + " lvl");
    EXPECT_DOUBLE_EQ(row->cost, c.cost);
    EXPECT_EQ(row->buttonUpgrade->gameObject->ActiveSelf(), c.buttonShown);
    // For a hidden button only the combined result counts; its own interactable flag is not
    // checked.
    EXPECT_EQ(row->buttonUpgrade->interactable && c.buttonShown, c.buyable);
    EXPECT_EQ(row->imageDisabled->ActiveSelf(), !c.buyable);
    if (!c.buyable) {
        return;
    }
    row->OnClickUpgradeSale();
    const auto& saved =
        c.row == 0 ? Data()->state.listLevelSalePrice : Data()->state.listLevelSaleSpeed;
    EXPECT_EQ(saved[0], c.level + c.count);
    // The popup keeps its own copy of the level, which must move together with the saved one.
    EXPECT_EQ(Sale()->upgrades.listUpgradeLevel[static_cast<size_t>(c.row)], c.level + c.count);
    EXPECT_DOUBLE_EQ(Ui()->state.moneyTotal, c.money - c.cost);
}

// With 1999 at speed level 1, four levels cost 200 + 300 + 400 + 500 = 1400; a fifth at 600 would
// need 2000. From level 7 only three remain, costing 800 + 900 + 1000 = 2700.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaleUpgradeTest,
    ::testing::Values(
        // Ten price levels cost ten prices, from the level itself on.
        RowCase{"priceTenFromItsOwnLevel", 0, 10, 1, 1.0e5, 10, 650.0, true, true},
        RowCase{"priceOneIsItsOwnLevel", 0, 1, 3, 1.0e5, 1, 40.0, true, true},
        RowCase{"speedAsManyAsTheMoneyPays", 1, 10, 1, 1999.0, 4, 1400.0, true, true},
        RowCase{"speedTheLevelsLeft", 1, 50, 7, 1.0e5, 3, 2700.0, true, true},
        RowCase{"speedTooDear", 1, 10, 1, 100.0, 1, 200.0, false, true},
        RowCase{"speedLastLevel", 1, 1, 10, 1.0e5, 1, 1100.0, false, false}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

class SaleUpgradePress : public SaleFixture {};

// Money spent elsewhere after the rows were priced: the press buys nothing.
TEST_F(SaleUpgradePress, ChecksTheMoneyAtThePress) {
    StartYard();
    StepFrames(2);
    Ui()->AddMoney(500.0);
    UpgradeController* row = Sale()->upgrades.listUpgrade[1];
    ASSERT_TRUE(row->buttonUpgrade->interactable);
    // This leaves 50, below the 200 that speed level 1 costs, so the level must stay at 1.
    Ui()->SpendMoney(450.0);
    row->OnClickUpgradeSale();
    EXPECT_EQ(Data()->state.listLevelSaleSpeed[0], 1);
    EXPECT_DOUBLE_EQ(Ui()->state.moneyTotal, 50.0);
    EXPECT_FALSE(row->buttonUpgrade->interactable);
}

}  // namespace qf::test
