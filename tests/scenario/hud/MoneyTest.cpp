/*
 * Checks the player's money on a started yard: the exact total, the label that runs after it, the
 * income that feeds it, and a few nearby HUD and crew basics. Tests call StartYard before they use
 * Ui(), and saved values must be in savedInts before that call. The total is right as soon as
 * AddMoney or InitMoney returns, while the label and the flying coin need time to be stepped.
 */
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PoolObjectManager.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace qf::test {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name.
struct Money : HudFixture {};

TEST_F(Money, StaysWithinZeroAndTheLargestFloatAndNoAdditionVanishes) {
    StartYard();
    GameUIManager* ui = Ui();
    ui->AddMoney(500.0);
    // Spending 800 out of 500 must stop at 0, not reach -300.
    ui->SpendMoney(800.0);
    EXPECT_EQ(ui->state.moneyTotal, 0.0);

    // This is 2 to the 24th, where neighbouring floats are 2 apart, so a float total would lose
    // the half added next. A double keeps it.
    ui->AddMoney(16777216.0);
    ui->AddMoney(0.5);
    EXPECT_EQ(ui->state.moneyTotal, 16777216.5);
    // Past 1e15 a level reward still adds what it says.
    ui->AddMoney(1e15);
    // Floats near 1e15 are about 67 million apart and would swallow 1500. Doubles there are 0.125
    // apart, so the half from before survives too and the sum can be compared exactly.
    ui->AddMoney(1500.0);
    EXPECT_EQ(ui->state.moneyTotal, 1e15 + 16777216.5 + 1500.0);

    // 1e39 fits a double but is past the largest float, about 3.4e38, so the total must stop at
    // that limit. Adding again at the limit must not move it.
    ui->AddMoney(1e39);
    EXPECT_EQ(ui->state.moneyTotal, static_cast<double>(std::numeric_limits<float>::max()));
    ui->AddMoney(1e39);
    EXPECT_EQ(ui->state.moneyTotal, static_cast<double>(std::numeric_limits<float>::max()));
}

TEST_F(Money, TheLabelRunsToTheNewAmountInHalfASecond) {
    StartYard();
    GameUIManager* ui = Ui();
    ui->AddMoney(999.0);
    StepSeconds(0.55);
    EXPECT_EQ(ui->textMoneyTotal->text, "999");
    ui->AddMoney(1.0);
    // The total is already 1000 here, but the label is a fifth of the way through its run. The
    // 0.45 s that follow bring it to 0.55 s, just past the end.
    StepSeconds(0.1);
    EXPECT_NE(ui->textMoneyTotal->text, "1K");
    StepSeconds(0.45);
    EXPECT_EQ(ui->textMoneyTotal->text, "1K");
}

TEST_F(Money, TheLabelCountsThroughRealAmountsOnly) {
    StartYard();
    GameUIManager* ui = Ui();
    struct Case {
        double from;
        double to;
    };
    // Across a unit's edge, a drop and a rise that changes the number's length.
    for (const Case c : {Case{13600.0, 14600.0}, Case{14600.0, 13700.0}, Case{250.0, 1250.0}}) {
        SCOPED_TRACE(c.to);
        // Moves the total to the case's start by adding the difference, which may be negative:
        // after the second case it is 250 - 13700 = -13450. The wait then lets the label settle,
        // so the run under test begins from there.
        ui->AddMoney(c.from - ui->state.moneyTotal);
        StepSeconds(0.6);
        ui->AddMoney(c.to - c.from);
        // Every text the label shows is how the counter writes some amount on the way.
        std::set<std::string> written;
        const double lo = std::min(c.from, c.to);
        const double hi = std::max(c.from, c.to);
        // Steps of one cover every whole amount on the way, both ends included. A text mixed from
        // two amounts, such as old digits with a new unit, would not be in the set.
        for (double v = lo; v <= hi; v += 1.0) {
            written.insert(UnitConverter::Convert(v));
        }
        std::vector<std::string> shown;
        // The frames have to outlast the label's run, since the last text seen is compared with
        // the final amount.
        for (int frame = 0; frame < 40; ++frame) {
            StepFrames(1);
            // Only changes are noted, so the size of the list tells how often the label moved.
            if (shown.empty() || shown.back() != ui->textMoneyTotal->text) {
                shown.push_back(ui->textMoneyTotal->text);
            }
            EXPECT_EQ(written.count(ui->textMoneyTotal->text), 1u) << ui->textMoneyTotal->text;
        }
        EXPECT_GT(shown.size(), 3u)
            << fmt::format("{}", fmt::join(shown, " "));  // it counts, not jumps
        EXPECT_EQ(shown.back(), UnitConverter::Convert(c.to));
    }
}

TEST_F(Money, OtherMapsPayTheirIncomePerSecondOnce) {
    // Map 1 unlocked with its first zone at level 1: 1 worker × 100 × speed 1 / 16 a second.
    // At tutorial step 0 no zone of this map works, so only the other map pays.
    savedInts = {{"tutorialStep", 0}, {"numMapUnlocked", 2}};
    // The save has to be filled in before this call, as the yard starts from it.
    StartYard();
    GameUIManager* ui = Ui();
    const double perSecond = Data()->GetIncomeFromOtherMap(0);
    ASSERT_GT(perSecond, 0.0);
    const double before = ui->state.moneyTotal;
    StepSeconds(2.0);
    // At 6.25 a second, two seconds bring 12.5, give or take 0.0625. Paying twice would give 25
    // and fail clearly.
    EXPECT_NEAR(ui->state.moneyTotal - before, 2.0 * perSecond, 0.01 * perSecond);
}

// The counterpart of the test above: with no second map unlocked and no zone at work, time alone
// must not bring in money.
TEST_F(Money, OneMapAddsNothingOnItsOwn) {
    savedInts = {{"tutorialStep", 0}};  // no zone works at step 0
    StartYard();
    StepSeconds(3.0);
    EXPECT_EQ(Ui()->state.moneyTotal, 0.0);
}

TEST_F(Money, APartPaysItsIncomeWithTheMultiplierAndTheCaptainsBoostAndAFlyingCoin) {
    StartYard();
    GameUIManager* ui = Ui();
    eng::GameObject* target = engine->CreateGameObject("Part");
    Game()->koeffmoney = 2.0f;
    Crew()->listCaptains[0]->boostIncome = 0.5f;
    // The multiplier and the boost are added, not multiplied: 100 × (2.0 + 0.5) = 250, where 100 ×
    // 2.0 × 1.5 would be 300. Both must be set before this call.
    ui->InitMoney(target, 0);
    EXPECT_DOUBLE_EQ(ui->state.moneyTotal, 100.0 * 2.5);

    eng::GameObject* shown = nullptr;
    for (eng::GameObject* coin : PoolObjectManager::Instance()->listPoolObject) {
        if (coin->ActiveSelf()) {
            // Fails on a second active coin, so one payment has to show exactly one.
            EXPECT_EQ(shown, nullptr);
            shown = coin;
            EXPECT_EQ(coin->transform.GetChild(1)->gameObject->GetComponent<eng::Text>()->text,
                      "250");
        }
    }
    ASSERT_NE(shown, nullptr);
    // The coin keeps its own colour while it fades out over a second.
    const eng::Image* image = shown->transform.GetChild(0)->gameObject->GetComponent<eng::Image>();
    EXPECT_EQ(image->color, kCoinGold);
    StepSeconds(0.5);
    // The colour must match exactly while only alpha drops; halfway through the second it is about
    // 0.5.
    EXPECT_EQ(glm::vec3(image->color), glm::vec3(kCoinGold));
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    // Brings the time to 1.05 s, just past the fade, when every coin in the pool must be inactive
    // again.
    StepSeconds(0.55);
    for (eng::GameObject* coin : PoolObjectManager::Instance()->listPoolObject) {
        EXPECT_FALSE(coin->ActiveSelf());
    }
}

TEST_F(Money, TheBackKeyShowsTheExitPopup) {
    StartYard();
    // Without this a popup that was open from the start would pass for one the key had opened.
    ASSERT_FALSE(Ui()->popupExit->ActiveSelf());
    PressKey(eng::Key::Back);
    EXPECT_TRUE(Ui()->popupExit->ActiveSelf());
}

TEST_F(Money, TheNewShipTestButtonLoadsTheSecondMapsYard) {
    StartYard();
    // An empty scene under index 2 gives the button something to load without building a real
    // yard.
    engine->scenes.Register(2, "second yard", [](eng::Engine&) {});
    Ui()->OnClickUnlockNewShip();
    StepFrames(1);
    EXPECT_EQ(engine->scenes.ActiveSceneIndex(), 2);
}

TEST_F(Money, TheCrewHasFourVacantCaptainSlots) {
    StartYard();
    ASSERT_EQ(Crew()->listCaptains.size(), 4u);
    for (int slot = 0; slot < 4; ++slot) {
        // A vacant slot still has a controller, tied to the zone of the same index. Its boosts
        // must be 0 so that it adds nothing to that zone.
        const CaptainController* captain = Crew()->listCaptains[static_cast<size_t>(slot)];
        EXPECT_EQ(captain->workZone, slot);
        EXPECT_FALSE(captain->IsHired());
        EXPECT_EQ(captain->boostSpeed, 0.0f);
        EXPECT_EQ(captain->boostIncome, 0.0f);
    }
}

}  // namespace
}  // namespace qf::test
