/*
 * Checks that a watched advert grants its own reward and no other, and that boosters expire,
 * survive restarts and respect their caps. Tests either open a PopupAds panel, press its watch
 * button and let the scripted service finish or skip, or call the AdsManager Activate methods
 * directly to leave the advert out. Boosters fills the hooks in ads->sale with lambdas over its
 * own fields: testing and onTest tell the manager what is on test, while completed and testFactor
 * record what it did. Time away is made by advancing the clock between Restart and the next
 * StartWithSale.
 */
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsDailyLimit.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/WorkerController.hpp"
#include "tests/scenario/ads/AdsFixture.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace qf::test {

namespace {

// The yard's offers with a stand-in for the sale yard's test place.
struct Boosters : AdsFixture {
    // Needed again after each Restart, since the hooks are set on the AdsManager of the yard just
    // started. It resets onTest but not testing, completed or testFactor, so tests that restart
    // clear those they depend on.
    void StartWithSale() {
        StartAds();
        ship = engine->CreateGameObject("ShipUnderTest");
        other = engine->CreateGameObject("NextShip");
        AdsManager* ads = Ads();
        // The lambdas read testing and onTest when called, so a test can end the ship's test or
        // swap the ship while an advert plays without setting the hooks again.
        ads->sale.shipUnderTest = [this]() { return testing ? onTest : nullptr; };
        ads->sale.isTesting = [this](eng::GameObject* s) { return testing && s == onTest; };
        // Clearing testing here mimics a finished test: from then on shipUnderTest gives null and
        // isTesting is false for every ship.
        ads->sale.completeTest = [this](eng::GameObject* s) {
            completed.push_back(s);
            testing = false;
        };
        ads->sale.setTestSpeedBooster = [this](float f) { testFactor = f; };
        onTest = ship;
    }
    // The effects the five rewards have, to compare before and after.
    struct Effects {
        bool speed = false;
        bool income = false;
        double money = 0.0;
        size_t tests = 0;
        float testFactor = 1.0f;
        // Money and factor are compared exactly, so even a tiny stray payment makes the snapshots
        // differ.
        bool operator==(const Effects& o) const {
            return speed == o.speed && income == o.income && money == o.money && tests == o.tests &&
                   testFactor == o.testFactor;
        }
    };
    Effects Now() const {
        return {Ads()->isBoosterSpeedActivated, Ads()->isBoosterIncomeActivated,
                Ui()->state.moneyTotal, completed.size(), testFactor};
    }
    eng::GameObject* ship = nullptr;
    eng::GameObject* other = nullptr;
    eng::GameObject* onTest = nullptr;
    bool testing = true;
    std::vector<eng::GameObject*> completed;
    float testFactor = 1.0f;
};

}  // namespace

TEST_F(Boosters, OneAdvertGrantsExactlyTheOfferTaken) {
    struct Case {
        const char* offer;
        void (PopupAds::*open)();
        void (PopupAds::*watch)();
        // Edits the snapshot taken before the advert into the one expected after it. Each case
        // touches a single field, so a reward that leaks into another one fails the comparison.
        std::function<void(Effects&)> change;
    };
    const Case cases[] = {
        {"speed", &PopupAds::OnClickBoosterSpeed, &PopupAds::WatchAdsx2Speed,
         [](Effects& e) { e.speed = true; }},
        {"income", &PopupAds::OnClickBoosterEarning, &PopupAds::WatchAdsx2Income,
         [](Effects& e) { e.income = true; }},
        {"investor", &PopupAds::OnClickAdsInvestor, &PopupAds::OnClickWatchInvestor,
         [](Effects& e) { e.money += 500.0; }},  // 5 x the 100 a part of zone 0
        {"complete test", &PopupAds::OnClickAdsCompleteShipTesting,
         &PopupAds::WatchAdsCompleteShipTest, [](Effects& e) { e.tests = 1; }},
        {"speed test", &PopupAds::OnClickSpeedTest, &PopupAds::WatchAdsSpeedTest,
         [](Effects& e) { e.testFactor = 2.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        for (bool watched : {true, false}) {
            SCOPED_TRACE(watched ? "watched" : "skipped");
            Restart(false);
            completed.clear();
            testing = true;
            testFactor = 1.0f;
            StartWithSale();
            // Taken after the start and before the panel opens. For a skipped advert it stays as
            // it is, which demands that nothing at all changed.
            Effects want = Now();
            if (watched) {
                c.change(want);
            }
            (Panels()->*c.open)();
            EXPECT_TRUE(Ui()->popupAds->ActiveSelf());
            (Panels()->*c.watch)();
            // The popup closes as soon as the watch button is pressed, before the advert has
            // ended.
            EXPECT_FALSE(Ui()->popupAds->ActiveSelf());
            StepFrames(2);
            // Exactly 1 in every round, because each start brings a new scripted service with its
            // own count.
            EXPECT_EQ(script->shows, 1);
            watched ? script->Finish() : script->Skip();
            StepSeconds(2.5);  // the complete-test reward acts 2 s after the advert
            EXPECT_TRUE(Now() == want);
        }
    }
}

TEST_F(Boosters, TheSpeedBoosterRaisesEveryZoneByOneAndUndoesItself) {
    // Saved values must be in place before the yard starts and loads them. The two unlock entries
    // open the zones beyond the first.
    savedInts = {{"tutorialStep", 4}, {"operatorUnlock1", 1}, {"operatorUnlock2", 1}};
    StartWithSale();
    StepSeconds(3.0);  // the crews arrive
    GameManager* game = Game();
    float before[3];
    for (int z = 0; z < 3; ++z) {
        before[z] = game->ZoneSpeedFactor(z);
    }
    Ads()->ActivateBoosterSpeed();
    StepFrames(1);
    // One frame has gone from the 15 minutes, and the part second is dropped: about 899.98 s reads
    // 14:59.
    EXPECT_EQ(Ads()->textTimeSpeedCount->text, "14:59");
    EXPECT_TRUE(Ads()->timeSpeedActivatedObject->ActiveSelf());
    for (int z = 0; z < 3; ++z) {
        // The booster adds one and does not double: a zone at 1.5 goes to 2.5, not 3.
        EXPECT_FLOAT_EQ(game->ZoneSpeedFactor(z), before[z] + 1.0f) << z;
    }
    // Without this an empty list would let both trail loops pass without checking anything.
    ASSERT_FALSE(game->listWorker.empty());
    for (eng::GameObject* w : game->listWorker) {
        EXPECT_TRUE(w->GetComponent<WorkerController>()->trail->ActiveSelf());
    }
    // With the frame already stepped this stops just under 0.2 s before the end; the 0.5 s that
    // follows crosses it.
    StepSeconds(AdsManager::kSpeedBoosterSeconds - 0.2);
    EXPECT_TRUE(Ads()->isBoosterSpeedActivated);
    StepSeconds(0.5);  // float timers drift a little over 15 minutes
    for (int z = 0; z < 3; ++z) {
        EXPECT_FLOAT_EQ(game->ZoneSpeedFactor(z), before[z]) << z;
    }
    EXPECT_FALSE(Ads()->timeSpeedActivatedObject->ActiveSelf());
    for (eng::GameObject* w : game->listWorker) {
        EXPECT_FALSE(w->GetComponent<WorkerController>()->trail->ActiveSelf());
    }
}

TEST_F(Boosters, TheIncomeBoosterDoublesEachPartsPay) {
    savedInts = {{"tutorialStep", 4}, {"operatorUnlock1", 1}, {"operatorUnlock2", 1}};
    StartWithSale();
    double before[3];
    for (int z = 0; z < 3; ++z) {
        before[z] = Ui()->PartPayment(z);
        // A zone paying nothing would satisfy the doubling check below, so zero is ruled out
        // first.
        ASSERT_GT(before[z], 0.0);
    }
    Ads()->ActivateBoosterIncome(AdsManager::kIncomeTierShort);
    StepFrames(1);
    EXPECT_EQ(Ads()->textTimeIncomeCount->text, "1:59:59");
    for (int z = 0; z < 3; ++z) {
        EXPECT_DOUBLE_EQ(Ui()->PartPayment(z), 2.0 * before[z]) << z;
    }
    // The tier is in minutes, hence the factor 60: 120 minutes are 7200 s, and half a second more
    // takes it past the end.
    StepSeconds(AdsManager::kIncomeTierShort * 60.0 + 0.5);  // float timers drift a little
    for (int z = 0; z < 3; ++z) {
        EXPECT_DOUBLE_EQ(Ui()->PartPayment(z), before[z]) << z;
    }
    EXPECT_FALSE(Ads()->timeIncomeActivatedObject->ActiveSelf());
}

TEST_F(Boosters, TheIncomeLadderOffersTwoThenThreeThenFourHours) {
    StartWithSale();
    AdsManager* ads = Ads();
    ads->isBoosterSpeedActivated = true;  // the speed offer held still
    // Far more seconds than the test steps through, so the speed booster cannot run out midway and
    // bring its offer back.
    ads->timeSpeedActivated = 1.0e9f;
    // Steps until an income offer is in view and returns its tier in minutes. The loop gives up
    // after 2400 frames, 40 s at 60 a second, so a missing offer fails the check instead of
    // hanging the test.
    auto nextOffer = [&] {
        for (int f = 0; f < 40 * 60 && !ads->isIncomeAppear; ++f) {
            StepFrames(1);
        }
        EXPECT_TRUE(ads->isIncomeAppear);
        const int tier = ads->numBoosterIncomeActive;
        EXPECT_EQ(ads->textIncomeTime->text, std::to_string(tier / 60) + "h");
        return tier;
    };
    struct Step {
        int minutes;
        float seconds;
        int next;
    };
    EXPECT_EQ(nextOffer(), 120);
    // Each grant moves the next offer up one rung, from 120 to 180 to 240 minutes, and the top
    // rung repeats.
    for (const Step& s :
         {Step{120, 7200.0f, 180}, Step{180, 10800.0f, 240}, Step{240, 14400.0f, 240}}) {
        SCOPED_TRACE(s.minutes);
        ads->ActivateBoosterIncome(s.minutes);
        // About 7000 s of the two-hour booster may still be left when three hours are granted, yet
        // the timer reads 10800 and not the sum.
        EXPECT_FLOAT_EQ(ads->timeIncomeActivated, s.seconds);  // replaces what was left
        StepSeconds(100.0);
        // An offer already in view would end nextOffer at once, before a new one had its turn.
        if (ads->isIncomeAppear) {
            StepSeconds(16.0);  // let the offer in view go first
        }
        EXPECT_EQ(nextOffer(), s.next);
    }
    // In its last two hours the ladder offers three again, and two once the booster is over.
    StepSeconds(ads->timeIncomeActivated - 7190.0f);
    // The step above leaves 7190 s, just under the two hours at which the ladder drops a rung.
    // These 16 s let an offer shown before that leave the view.
    StepSeconds(16.0);
    EXPECT_EQ(nextOffer(), 180);
    // The remaining time is read before stepping, so this runs 16 s past the end of the booster.
    StepSeconds(ads->timeIncomeActivated + 16.0f);
    EXPECT_FALSE(ads->isBoosterIncomeActivated);
    StepSeconds(16.0);
    EXPECT_EQ(nextOffer(), 120);
}

TEST_F(Boosters, TheIncomeBoosterOutlivesARestartLessTheTimeAway) {
    StartWithSale();
    Ads()->ActivateBoosterIncome(AdsManager::kIncomeTierLong);
    StepSeconds(600.0);
    Restart(true);
    // The clock moves while no yard is running, so the 3000 s can only be taken off when the next
    // one loads.
    clock.Advance(3000.0);
    StartWithSale();
    ASSERT_TRUE(Ads()->isBoosterIncomeActivated);
    // Four hours less ten minutes played and fifty minutes away: 14400 - 600 - 3000 = 10800 s.
    EXPECT_NEAR(Ads()->timeIncomeActivated, 14400.0 - 600.0 - 3000.0, 2.0);
    // The pay factor has to come back along with the flag, or the booster would show as active and
    // pay nothing extra.
    EXPECT_FLOAT_EQ(GameManager::Instance()->koeffmoney, 2.0f);
    // Its ladder goes on from the tier granted.
    EXPECT_TRUE(Ads()->isBoosterIncome5mActivated && Ads()->isBoosterIncome15mActivated);
    // Away for longer than it had left: it is over, and stays over after the next restart.
    Restart(true);
    // About 10800 s were left, so 11000 s away outlasts it.
    clock.Advance(11000.0);
    StartWithSale();
    EXPECT_FALSE(Ads()->isBoosterIncomeActivated);
    EXPECT_FLOAT_EQ(GameManager::Instance()->koeffmoney, 1.0f);
    // No time is added before this restart, so it shows that the expiry itself was saved and the
    // old remainder does not return.
    Restart(true);
    StartWithSale();
    EXPECT_FALSE(Ads()->isBoosterIncomeActivated);
}

TEST_F(Boosters, TheIncomeTierShownIsTheTierGranted) {
    StartWithSale();
    AdsManager* ads = Ads();
    ads->numBoosterIncomeActive = 180;
    Panels()->OnClickBoosterEarning();
    EXPECT_EQ(Panels()->textEarningTime->text, "3 hours");
    ads->numBoosterIncomeActive = 240;  // the offer came round again behind the popup
    // The tier is fixed when the panel opens. The player was shown 3 hours and gets 180 x 60 =
    // 10800 s, although the manager's field says 240 by now.
    Panels()->WatchAdsx2Income();
    StepFrames(2);
    script->Finish();
    StepFrames(2);
    EXPECT_TRUE(ads->isBoosterIncomeActivated);
    EXPECT_NEAR(ads->timeIncomeActivated, 10800.0, 0.1);
}

TEST_F(Boosters, ATakenOfferGoesBackToItsRestingPlace) {
    StartWithSale();
    AdsManager* ads = Ads();
    ads->isBoosterIncome60mActivated = true;  // the income offer held still
    auto* rect = ads->speedBoosterObject->GetComponent<eng::RectTransform>();
    // Read before the offer first slides, as both the shown and the hidden position are measured
    // from it.
    const glm::vec2 rest = rect->AnchoredPosition();
    StepSeconds(6.0);
    ASSERT_TRUE(ads->isSpeedAppear);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, rest.x + AdsManager::kSlideDistance);
    StepSeconds(15.0);  // it slid out while the player watched
    ASSERT_FALSE(ads->isSpeedAppear);
    // The offer has already slid out by itself. Sliding it back once more on activation would
    // leave it a full kSlideDistance short of its resting place.
    ads->ActivateBoosterSpeed();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, rest.x);
    // And it comes back into view when its next turn comes.
    StepSeconds(AdsManager::kSpeedBoosterSeconds + 10.0);
    EXPECT_TRUE(ads->isSpeedAppear);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, rest.x + AdsManager::kSlideDistance);
}

TEST_F(Boosters, TheCompleteTestOfferStopsAtTenAnHour) {
    StartWithSale();
    AdsManager* ads = Ads();
    for (int i = 0; i < AdsManager::kCompleteTestCap; ++i) {
        // Uses count towards the cap even with no ship given, so the loop fills it without running
        // a real test.
        ads->ActivateBoosterCompleteShipTest({});
    }
    // Lets the rewards, which act 2 s after the call, run out before the offer is watched.
    StepSeconds(2.1);
    EXPECT_EQ(ads->capBoosterCompleteTest, 10);
    // Changes calls this before every frame, so the test offers keep getting their turn while it
    // steps.
    auto waiting = [ads] { ads->StepTestOffers(true); };
    EXPECT_TRUE(Changes([ads] { return ads->isCompleteTestAppear; }, 40.0, waiting).empty());
    // A new hour window, and the offer is back.
    ads->timeCapBoosterCompleteTest = 3590.0f;
    // 3590 + 10.1 passes 3600 s, which ends the hour and clears the count.
    StepSeconds(10.1);
    EXPECT_EQ(ads->capBoosterCompleteTest, 0);
    // A single change means the offer came into view and had not left again within the 16 s.
    EXPECT_EQ(Changes([ads] { return ads->isCompleteTestAppear; }, 16.0, waiting).size(), 1u);
}

TEST_F(Boosters, TheCompleteTestActsOnlyOnTheShipItWasTakenFor) {
    struct Case {
        const char* name;
        // Runs while the advert is open, between taking the offer and earning it, and may change
        // what the sale hooks report.
        std::function<void(Boosters&)> meanwhile;
        size_t completions;
    };
    // In the last case a test is running, but for another ship: isTesting(ship) is false because
    // onTest is now other. Asking only whether some test runs would complete the wrong one.
    const Case cases[] = {
        {"its test still runs", [](Boosters&) {}, 1},
        {"its test ended on its own", [](Boosters& t) { t.testing = false; }, 0},
        {"the next ship is on test by now", [](Boosters& t) { t.onTest = t.other; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(false);
        completed.clear();
        testing = true;
        StartWithSale();
        Panels()->OnClickAdsCompleteShipTesting();
        Panels()->WatchAdsCompleteShipTest();
        StepFrames(2);
        c.meanwhile(*this);
        script->Finish();
        StepSeconds(2.5);
        // An assertion and not an expectation, so that front() below is never called on an empty
        // list.
        ASSERT_EQ(completed.size(), c.completions);
        if (c.completions > 0) {
            EXPECT_EQ(completed.front(), ship);
        }
        // The use is counted in all three cases, also when there was no longer a test to complete.
        EXPECT_EQ(Ads()->capBoosterCompleteTest, 1);
    }
}

TEST_F(Boosters, TheSpeedTestBoosterEndsAfterFiveMinutesAndRestsFifteen) {
    StartWithSale();
    AdsManager* ads = Ads();
    ads->ActivateBoosterSpeedTest();
    EXPECT_EQ(testFactor, 2.0f);
    // The checks at 299.9 s and 300.1 s bracket the five minutes.
    StepSeconds(299.9);
    EXPECT_EQ(testFactor, 2.0f);
    StepSeconds(0.2);
    EXPECT_EQ(testFactor, 1.0f);
    auto waiting = [ads] { ads->StepTestOffers(true); };
    const auto at = Changes([ads] { return ads->isSpeedTestAppear; }, 912.0, waiting);
    ASSERT_EQ(at.size(), 1u);
    // Measured from the start of Changes, just after the booster ended: 900 s of rest, then about
    // ten more before the offer shows.
    EXPECT_NEAR(at[0], 910.0, 0.5);  // float timers drift a little over 15 minutes
}

TEST_F(Boosters, TheReferenceIncomeCountsOnlyUnlockedZones) {
    // Every row gets the same three incomes, so the result depends on the unlock flags and not on
    // which row is read.
    for (UpgradeIncome& row : table.Upgrade_Income) {
        row.income1 = 100.0f;
        row.income2 = 300.0f;
        row.income3 = 900.0f;
    }
    StartWithSale();
    DataManager* data = Data();
    struct Case {
        int unlock1;
        int unlock2;
        float want;
        const char* text;
    };
    // The highest income among the unlocked zones counts, and the panel offers five times that: 5
    // x 300 gives +1.5K. With only the last zone unlocked its 900 still counts, so the locked one
    // between them does not stop the search.
    for (const Case& c : {Case{0, 0, 100.0f, "+500"}, Case{1, 0, 300.0f, "+1.5K"},
                          Case{0, 1, 900.0f, "+4.5K"}, Case{1, 1, 900.0f, "+4.5K"}}) {
        data->state.listOperatorUnlock[1] = c.unlock1;
        data->state.listOperatorUnlock[2] = c.unlock2;
        EXPECT_FLOAT_EQ(Panels()->GetMaxIncome(), c.want);
        // Shown again for each case, so that finding him hidden below proves this click did it.
        Ads()->investorAdsObject->SetActive(true);
        Panels()->OnClickAdsInvestor();
        EXPECT_EQ(Panels()->textInvestorMoney->text, c.text);
        EXPECT_FALSE(Ads()->investorAdsObject->ActiveSelf());
    }
}

}  // namespace qf::test

namespace qf::test {

TEST_F(Boosters, ATapOnTheInvestorOpensHisPanelAndHidesHim) {
    StartWithSale();
    eng::GameObject* investor = Ads()->investorAdsObject;
    investor->SetActive(true);
    investor->transform.SetPosition({6.0f, 0.0f, -12.0f});  // clear of the workshops and zones
    StepFrames(1);
    // Aimed 1.5 above the spot where he was placed, so the tap meets him and not the ground.
    TapWorld({6.0f, 1.5f, -12.0f});
    StepFrames(1);
    EXPECT_TRUE(Ui()->popupAds->ActiveSelf());
    EXPECT_TRUE(Panels()->panelAdsInvestor->ActiveSelf());
    EXPECT_FALSE(Panels()->panelAdsSpeed->ActiveSelf());
    EXPECT_FALSE(investor->ActiveSelf());
}

TEST_F(Boosters, EachOfferHasItsDailyLimitShownOnItAndANewDayGivesItBack) {
    StartWithSale();
    const int limit = AdsDailyLimit::kPerDay[AdsDailyLimit::kInvestor];
    // The panel shows what is left before the current advert is spent: the full limit on the first
    // pass, 1 on the last.
    for (int n = 0; n < limit; ++n) {
        Panels()->OnClickAdsInvestor();
        EXPECT_EQ(Panels()->textLeftToday->text,
                  fmt::format("{} of {} left today", limit - n, limit));
        Panels()->OnClickWatchInvestor();
        StepFrames(2);
        script->Finish();
        StepFrames(2);
    }
    const double money = Ui()->state.moneyTotal;
    const int shows = script->shows;
    Panels()->OnClickAdsInvestor();
    EXPECT_EQ(Panels()->textLeftToday->text, fmt::format("0 of {} left today", limit));
    // The panel still opens with nothing left, so the watch button itself has to refuse.
    Panels()->OnClickWatchInvestor();
    StepFrames(2);
    EXPECT_EQ(script->shows, shows);  // none played
    EXPECT_EQ(Ui()->state.moneyTotal, money);
    // Nor does the investor walk by again today; the other offers keep their own counts.
    Ads()->timeInvestorWait = AdsManager::kInvestorWait + 1.0f;
    // His wait is already a second over kInvestorWait, so the spent limit is what keeps him away
    // in this frame.
    StepFrames(1);
    EXPECT_FALSE(Ads()->isInvestorAppear);
    EXPECT_EQ(AdsDailyLimit::Left(*engine, AdsDailyLimit::kSpeed),
              AdsDailyLimit::kPerDay[AdsDailyLimit::kSpeed]);
    // The counts are saved: a restart the same day gives nothing back; the next day does.
    Restart(true);
    StartWithSale();
    EXPECT_EQ(AdsDailyLimit::Left(*engine, AdsDailyLimit::kInvestor), 0);
    // A full 24 hours reaches the next day from any starting hour. The count returns in the
    // running yard, with no restart.
    clock.Advance(24.0 * 3600.0);
    EXPECT_EQ(AdsDailyLimit::Left(*engine, AdsDailyLimit::kInvestor), limit);
}

}  // namespace qf::test
