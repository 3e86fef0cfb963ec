/*
 * Pins down the rules for selling the company: how many shares lifetime earnings are worth, when a
 * sale is allowed, and what shares do for income and in the shop. The tests fill a CompanyState by
 * hand and pass it to CompanyRules. Shares earned and shares spent are separate counts: income
 * follows the first, and buying is limited by the difference.
 */
#include "game/company/CompanyRules.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

TEST(CompanyRules, SharesGrowWithTheSquareRootOfAllThatWasEarned) {
    const double unit = CompanyRules::kShareUnit;
    struct Case {
        double earned;
        int shares;
    };
    // The root is rounded down: 99 units give 9.95, so 9 shares, and 100 give 10. Negative
    // earnings count as none.
    for (const Case& c : {Case{0.0, 0}, Case{-5.0, 0}, Case{unit * 0.99, 0}, Case{unit, 1},
                          Case{unit * 4.0, 2}, Case{unit * 99.0, 9}, Case{unit * 100.0, 10}}) {
        EXPECT_EQ(CompanyRules::SharesWorth(c.earned), c.shares) << c.earned;
    }
    // A later sale brings only the shares not taken yet.
    CompanyState company;
    company.lifetimeEarnings = unit * 100.0;
    company.sharesEarned = 7;
    EXPECT_EQ(CompanyRules::SharesOnSale(company), 3);
    company.sharesEarned = 12;
    // Earnings worth 10 shares with 12 already taken give 0, not -2.
    EXPECT_EQ(CompanyRules::SharesOnSale(company), 0);
}

TEST(CompanyRules, ASaleNeedsTheSecondMapOpenAndAShareToGain) {
    CompanyState company;
    company.lifetimeEarnings = CompanyRules::kShareUnit * 9.0;
    EXPECT_FALSE(CompanyRules::CanSell(company, 1));
    EXPECT_TRUE(CompanyRules::CanSell(company, 2));
    // Nine units are worth three shares, so with three already earned there is nothing to gain.
    company.sharesEarned = 3;
    EXPECT_FALSE(CompanyRules::CanSell(company, 2));
}

TEST(CompanyRules, EachShareEarnedAddsToAllIncomeEvenWhenSpent) {
    CompanyState company;
    EXPECT_DOUBLE_EQ(company.IncomeFactor(), 1.0);
    const double share = CompanyState::kSharePercent / 100.0;
    company.sharesEarned = 10;
    EXPECT_DOUBLE_EQ(company.IncomeFactor(), 1.0 + 10 * share);
    company.sharesSpent = 10;
    EXPECT_DOUBLE_EQ(company.IncomeFactor(), 1.0 + 10 * share);
    EXPECT_DOUBLE_EQ(CompanyRules::IncomeFactorWith(20), 1.0 + 20 * share);
}

TEST(CompanyRules, TheShopSpendsSharesRaisesTheLevelAndStopsAtTheTop) {
    CompanyState company;
    company.sharesEarned = 1000;
    const int item = CompanyRules::kHeadStart;
    EXPECT_EQ(CompanyRules::ZonesOpenAfterSale(company), 1);
    // The second argument is the level already owned, so this is the price of the first level.
    const int first = CompanyRules::Price(item, 0);
    ASSERT_TRUE(CompanyRules::Buy(company, item));
    EXPECT_EQ(company.sharesSpent, first);
    EXPECT_EQ(CompanyRules::ZonesOpenAfterSale(company), 2);
    EXPECT_GT(CompanyRules::Price(item, 1), first);
    ASSERT_TRUE(CompanyRules::Buy(company, item));
    EXPECT_EQ(CompanyRules::ZonesOpenAfterSale(company), 3);
    // The top level: nothing more to buy, whatever the shares.
    EXPECT_EQ(CompanyRules::Price(item, 2), 0);
    const int spent = company.sharesSpent;
    // A price of 0 marks the top level and must not be taken as free: Buy refuses and leaves the
    // spent count alone.
    EXPECT_FALSE(CompanyRules::Buy(company, item));
    EXPECT_EQ(company.sharesSpent, spent);
    // Too few shares left buys nothing.
    company.sharesSpent = company.sharesEarned;
    EXPECT_FALSE(CompanyRules::Buy(company, CompanyRules::kQuickHands));
    EXPECT_EQ(company.shopLevels[CompanyRules::kQuickHands], 0);
}

TEST(CompanyRules, EachUpgradeDoesWhatItsRowSays) {
    CompanyState company;
    // Levels are set directly, without buying, so prices play no part here.
    company.shopLevels = {3, 2, 0, 4};
    EXPECT_FLOAT_EQ(CompanyRules::ZoneSpeedFactor(company), 1.3f);
    EXPECT_EQ(CompanyRules::OfflineCapSeconds(company), 10 * 3600);
    EXPECT_FLOAT_EQ(CompanyRules::TestSpeedFactor(company), 2.0f);
    // The text has to agree with the factor above: 1.3 reads as 30%, just as 36,000 seconds reads
    // as 10 h.
    EXPECT_EQ(CompanyRules::EffectText(company, CompanyRules::kQuickHands),
              "Zones work 30% faster");
    EXPECT_EQ(CompanyRules::EffectText(company, CompanyRules::kNightShift), "Pays up to 10 h away");
    // Before its first level a row says what a level gives.
    EXPECT_EQ(CompanyRules::EffectText(company, CompanyRules::kHeadStart),
              CompanyRules::Row(CompanyRules::kHeadStart).effect);
}

}  // namespace
}  // namespace qf::test
