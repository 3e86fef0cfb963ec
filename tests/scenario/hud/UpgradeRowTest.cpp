/*
 * Checks what an upgrade row offers for a given level, buy amount and money: the number of levels,
 * their total price, and whether the button can be pressed or a reason stands in its place. A
 * table of cases runs the earning row through the limits set by the money and by the last level.
 * Further tests cover the last level itself, the workers' progress bar and the refresh when money
 * comes in.
 */
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qf::test {
namespace {

// The earning row of zone 0 at a saved level, buy amount and money; level L costs 100 × L and
// level 60 is the last.
struct RowCase {
    std::string name;
    int level;
    // The buy amount asked for; the row may offer fewer levels, but names at least one even when
    // none can be paid.
    int q;
    float money;
    std::string count;
    std::string cost;
    bool payable;
    // What the face says in the count's place while it cannot buy.
    std::string reason;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// contents.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

struct UpgradeRows : HudFixture, ::testing::WithParamInterface<RowCase> {};

TEST_P(UpgradeRows, OfferAsManyLevelsAsTheMoneyPaysFor) {
    const RowCase& c = GetParam();
    savedInts.push_back({"levelEarning0", c.level});
    savedInts.push_back({"numUpgrade", c.q});
    savedFloats.push_back({"moneyTotal", c.money});
    StartYard();
    const UpgradeController* row = Row(0, UpgradeKind::Earning);
    EXPECT_EQ(row->textLevel->text, "Lv " + std::to_string(c.level));
    EXPECT_EQ(row->textNumUpgrade->text, c.count);
    EXPECT_EQ(row->textCost->text, c.cost);
    EXPECT_EQ(row->buttonUpgrade->interactable, c.payable);
    // Too little money greys the button but leaves it on show; only the last level takes it away.
    EXPECT_EQ(row->imageDisabled->ActiveSelf(), !c.payable);
    EXPECT_TRUE(row->buttonUpgrade->gameObject->ActiveSelf());
    EXPECT_EQ(row->textNumUpgrade->gameObject->ActiveSelf(), c.payable);
    EXPECT_EQ(row->textReason->gameObject->ActiveSelf(), !c.payable);
    if (!c.payable) {
        EXPECT_EQ(row->textReason->text, c.reason);
    }
}

// With 900 the levels 1, 2 and 3 cost 100 + 200 + 300 = 600, and a fourth would make 1000, so x3
// is offered. From level 57 only three levels are left, for 5700 + 5800 + 5900 = 17 400; 11 500
// pays exactly two. The missing sum is rounded up, so that it is never told too low: 0.5 reads 1,
// and 4000 - 2950 = 1050 reads 1.1K.
INSTANTIATE_TEST_SUITE_P(
    Prices, UpgradeRows,
    ::testing::Values(
        RowCase{"OneAffordable", 1, 1, 100.0f, "x1 lvl", "100", true, ""},
        RowCase{"OneTooDear", 1, 1, 99.5f, "x1 lvl", "100", false, "Need 1"},
        RowCase{"TenWithMoneyForThree", 1, 10, 900.0f, "x3 lvl", "600", true, ""},
        RowCase{"TenWithMoneyForNone", 1, 10, 50.0f, "x1 lvl", "100", false, "Need 50"},
        RowCase{"FiftyWithThreeLeftAllPaid", 57, 50, 1e9f, "x3 lvl", "17.4K", true, ""},
        RowCase{"FiftyWithThreeLeftTwoPaid", 57, 50, 11500.0f, "x2 lvl", "11.5K", true, ""},
        RowCase{"DearInThousands", 40, 1, 2950.0f, "x1 lvl", "4K", false, "Need 1.1K"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

struct UpgradeRowLimits : HudFixture {};

TEST_F(UpgradeRowLimits, TheLastLevelHidesTheBuyButtonAndShowsItsOwnRowsPrice) {
    savedInts.push_back({"levelEarning0", kRows - 1});
    savedFloats.push_back({"moneyTotal", 1e9f});
    StartYard();
    // The popup has to be open here, since ActiveInHierarchy is true only when all the parents are
    // on as well.
    OpenWorkshop(1);
    const UpgradeController* row = Row(0, UpgradeKind::Earning);
    EXPECT_FALSE(row->buttonUpgrade->gameObject->ActiveSelf());
    EXPECT_FALSE(row->imageUp->ActiveInHierarchy());
    // The greyed price stays on show without the button.
    EXPECT_TRUE(row->imageDisabled->ActiveInHierarchy());
    EXPECT_TRUE(row->textCost->gameObject->ActiveInHierarchy());
    // There is no next level to price, so the row shows level 60's own 100 × 60.
    EXPECT_EQ(row->textCost->text, "6K");
    EXPECT_TRUE(row->textReason->gameObject->ActiveInHierarchy());
    EXPECT_EQ(row->textReason->text, "Max level");
}

TEST_F(UpgradeRowLimits, TheWorkersRowShowsProgressTowardsTheNextWorker) {
    savedInts.push_back({"levelWorker0", 3});  // 1.5 workers
    StartYard();
    const UpgradeController* row = Row(0, UpgradeKind::Workers);
    EXPECT_TRUE(row->progressObject->ActiveSelf());
    // The bar shows the part of 1.5 workers above the last whole one.
    EXPECT_FLOAT_EQ(row->progressBar->FillAmount(), 0.5f);
    EXPECT_FALSE(Row(0, UpgradeKind::Speed)->progressObject->ActiveSelf());
}

TEST_F(UpgradeRowLimits, MoreMoneyRefreshesTheOffer) {
    savedInts.push_back({"numUpgrade", 10});
    StartYard();
    const UpgradeController* row = Row(1, UpgradeKind::Speed);
    EXPECT_EQ(row->textNumUpgrade->text, "x1 lvl");
    // AddMoney refreshes the rows itself: no frame is stepped before the new offer is read.
    Ui()->AddMoney(1000.0);  // levels 1..4 cost 1000 together
    EXPECT_EQ(row->textNumUpgrade->text, "x4 lvl");
    EXPECT_EQ(row->cost, 1000.0);
}

}  // namespace
}  // namespace qf::test
