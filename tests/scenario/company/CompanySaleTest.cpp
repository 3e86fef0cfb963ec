#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/company/CompanyManager.hpp"
#include "game/company/CompanyRules.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/hud/GameUIManager.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// A yard with map 1 open, a captain hired, music off and nine and a half share units earned (three
// shares), about to be sold.
struct CompanySale : HudFixture {
    CompanySale() {
        savedInts = {{"tutorialStep", 4},    {"numMapUnlocked", 2}, {"operatorUnlock1", 1},
                     {"operatorUnlock2", 1}, {"levelEarning0", 12}, {"levelSpeed1", 5},
                     {"hireCaptain0", 1},    {"musicStatus", 0},    {"numLevel", 40},
                     {"companySales", 0}};
        savedFloats = {{"moneyTotal", 5000.0f},
                       {"companyEarned", static_cast<float>(CompanyRules::kShareUnit * 9.5)}};
    }
    CompanyManager* Company() const { return CompanyManager::Instance(); }
    void OpenShop() {
        Ui()->OnClickShop();
        StepSeconds(0.5);
    }
    // The lower rows lie below the Shop's window at first: a finger drags the list up.
    void ScrollShopDown() {
        Drag({540.0f, 400.0f}, {540.0f, 1300.0f}, 20);
        StepSeconds(1.0);
    }
};

TEST_F(CompanySale, TheConfirmationSaysWhatIsKeptLostAndGainedAndTheSaleStartsAfresh) {
    StartYard();
    OpenShop();
    EXPECT_EQ(Company()->textSale->text, "Sell now for 3 shares");
    EXPECT_TRUE(Company()->buttonSell->interactable);
    EXPECT_TRUE(Company()->panelExplain->ActiveSelf());  // before the first sale
    Click(Company()->buttonSell);
    ASSERT_TRUE(Company()->popupConfirm->ActiveSelf());
    EXPECT_EQ(Company()->textGained->text,
              fmt::format("Gained: 3 shares, all income +{}%", 3 * CompanyState::kSharePercent));
    EXPECT_EQ(Company()->textKept->text, "Kept: your 0 shares, the Shop, captains and settings");
    EXPECT_NE(Company()->textLost->text.find("both maps"), std::string::npos);
    const size_t snapshots = SaveSnapshots::List(*store).size();

    Company()->OnClickConfirmSell();
    StepFrames(3);  // the new yard loads
    const GameState& s = Data()->state;
    EXPECT_EQ(s.moneyTotal, 0.0);
    EXPECT_EQ(s.numMapUnlocked, 1);
    EXPECT_EQ(s.listLevelEarning[0], 1);
    EXPECT_EQ(s.listLevelSpeed[1], 1);
    EXPECT_EQ(s.listOperatorUnlock[1], 0);
    EXPECT_EQ(s.numLevel, 1);
    // Kept: captains, settings, the lesson, and the company's shares and earnings.
    EXPECT_EQ(s.listHireCaptain[0], 1);
    EXPECT_EQ(s.musicStatus, 0);
    EXPECT_EQ(static_cast<int>(s.numTutorialStep), 4);
    EXPECT_EQ(s.company.sharesEarned, 3);
    EXPECT_EQ(s.company.sales, 1);
    EXPECT_NEAR(s.company.lifetimeEarnings, CompanyRules::kShareUnit * 9.5,
                1e6);  // and a little earned
    EXPECT_DOUBLE_EQ(s.company.IncomeFactor(), CompanyRules::IncomeFactorWith(3));
    // The sold yard is kept as a snapshot, so the sale can be undone.
    EXPECT_EQ(SaveSnapshots::List(*store).size(), snapshots + 1);
    // Nothing more to sell until more is earned.
    EXPECT_FALSE(Company()->CanSell());
}

TEST_F(CompanySale, NothingIsSoldBeforeTheSecondMapOpens) {
    savedInts.push_back({"numMapUnlocked", 1});
    StartYard();
    OpenShop();
    EXPECT_EQ(Company()->textSale->text, "Open the second map to sell");
    EXPECT_FALSE(Company()->buttonSell->interactable);
    EXPECT_FALSE(Company()->Sell());
    EXPECT_EQ(Data()->state.company.sharesEarned, 0);
}

TEST_F(CompanySale, TheShopSpendsSharesAndItsHeadStartOpensWorkshopsAfterASale) {
    savedInts.push_back({"companyShares", 0});
    StartYard();
    Data()->state.company.sharesEarned = 30;
    OpenShop();
    const int price = CompanyRules::Price(CompanyRules::kHeadStart, 0);
    ScrollShopDown();
    Click(Company()->rows[CompanyRules::kHeadStart].buy);
    EXPECT_EQ(Data()->state.company.shopLevels[CompanyRules::kHeadStart], 1);
    EXPECT_EQ(Data()->state.company.SharesToSpend(), 30 - price);
    EXPECT_EQ(Company()->rows[CompanyRules::kHeadStart].level->text, "Level 1");
    // Saved at once.
    EXPECT_EQ(store->GetInt("shopLevel2", -1), 1);
    // The earnings are worth five shares now: two more to gain.
    Data()->state.company.lifetimeEarnings = CompanyRules::kShareUnit * 25.0;
    Data()->state.company.sharesEarned = 3;
    Data()->state.company.sharesSpent = 3;
    ASSERT_TRUE(Company()->Sell());
    StepFrames(3);
    EXPECT_EQ(Data()->state.listOperatorUnlock[1], 1);
    EXPECT_EQ(Data()->state.listOperatorUnlock[2], 0);
    EXPECT_EQ(Data()->state.company.shopLevels[CompanyRules::kHeadStart], 1);
    EXPECT_EQ(Data()->state.company.sharesEarned, 5);
}

}  // namespace
}  // namespace qf::test
