/*
 * Checks how many upgrade levels a row offers for the money at hand and what they cost. Prices
 * builds a small table, each OfferCase names a starting level, a requested quantity and a purse,
 * and RowOfferTable runs RowOffer on it and compares count and cost. A separate test calls the
 * summing functions directly with prices large enough to show float rounding.
 */
#include "game/upgrades/UpgradePricing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qf::UpgradePricing;

// Ten levels (rows 0..9) in one zone column g = 1: level L costs 100 × (L + 1); level 5 is free.
UpgradePricing::PriceList Prices() {
    UpgradePricing::PriceList prices;
    for (int level = 0; level < 10; ++level) {
        const float price = level == 5 ? 0.0f : 100.0f * static_cast<float>(level + 1);
        // The 9999 on either side of column 1 makes a read from the wrong column show up in the
        // cost.
        prices.push_back({9999.0f, price, 9999.0f});
    }
    return prices;
}

// A row starting at level 5 has four upgrades left, rows 5 to 8, costing 0 + 700 + 800 + 900 =
// 2400. Row 9 is priced only when the row already stands there. When nothing can be bought, count
// is still 1 and cost is that level's own price.
struct OfferCase {
    std::string name;
    int level;
    int q;
    double money;
    int count;
    double cost;
};

class RowOfferTable : public ::testing::TestWithParam<OfferCase> {};

TEST_P(RowOfferTable, OffersWhatTheMoneyPaysFor) {
    const OfferCase& c = GetParam();
    const UpgradePricing::Offer offer =
        UpgradePricing::RowOffer(Prices(), 1, c.level, 10, c.q, c.money);
    EXPECT_EQ(offer.count, c.count);
    EXPECT_DOUBLE_EQ(offer.cost, c.cost);
}

// Prices from level 1: 200, 300, 400, 500, 0 (level 5), 700, 800, 900, 1000 (level 9, the last).
INSTANTIATE_TEST_SUITE_P(
    Rows, RowOfferTable,
    ::testing::Values(OfferCase{"OneLevelAffordable", 1, 1, 1000.0, 1, 200.0},
                      OfferCase{"OneLevelTooDearShowsItsPrice", 1, 1, 199.0, 1, 200.0},
                      OfferCase{"TenWithMoneyForExactlyThree", 1, 10, 900.0, 3, 900.0},
                      OfferCase{"TenWithMoneyForNoneShowsOneLevel", 1, 10, 50.0, 1, 200.0},
                      OfferCase{"FiftyWithFourLeftAllAffordable", 5, 50, 1e9, 4,
                                0.0 + 700 + 800 + 900},
                      OfferCase{"FiftyWithFourLeftMoneyForTwo", 5, 50, 700.0, 2, 700.0},
                      OfferCase{"FreeLevelFallsBackToItsOwnPrice", 5, 1, 0.0, 1, 0.0},
                      OfferCase{"LastLevelShowsThePriceOfItsRow", 9, 10, 1e9, 1, 1000.0},
                      OfferCase{"MoneyEqualToTheSumIsEnough", 1, 2, 500.0, 2, 500.0}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST(UpgradePricing, SumsAreFormedInFloat) {
    // 16 777 216 + 1 is not a float: the second level adds nothing to the sum.
    UpgradePricing::PriceList prices{{16777216.0f}, {1.0f}, {1.0f}};
    EXPECT_EQ(UpgradePricing::UpgradeCost(prices, 0, 0, 2), 16777216.0f);
    int affordable = -1;
    // The running sum stays at 16777216 after each added 1, so money of exactly that amount
    // reaches all three levels.
    EXPECT_EQ(UpgradePricing::MaxUpgradeCost(prices, 0, 0, 3, 16777216.0, affordable), 16777216.0f);
    EXPECT_EQ(affordable, 3);
}

}  // namespace
