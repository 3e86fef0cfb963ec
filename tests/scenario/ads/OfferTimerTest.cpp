/*
 * Runs the advert offers frame by frame and checks when they come into view and leave it.
 * Changes() notes the times at which a condition flips, so in its lists even indices are arrivals
 * and odd ones departures. The test offers get their time from StepTestOffers(), which a test here
 * has to call itself, while the others move with the frames.
 */
#include "engine/scene/GameObject.hpp"
#include "tests/scenario/ads/AdsFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {

namespace {

constexpr double kSlack = 0.1;  // six frames: each "more than" adds one

struct OfferTimers : AdsFixture {};

// ASSERT_EQ leaves this helper, not the calling test: a wrong count skips the element checks,
// which could read past the end of got, and the caller goes on.
void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], kSlack) << "change " << i;
    }
}

}  // namespace

// Each offer kind's comings and goings: into view, out after 15 s, and back after its wait.
TEST_F(OfferTimers, EachOfferComesAndGoesOnItsTimers) {
    struct Case {
        const char* name;
        std::function<void(AdsManager&)> setUp;
        std::function<bool(const AdsManager&)> inView;
        // Calls a frame from the sale yard: 0 for offers that step themselves.
        int testOfferCallsPerFrame;
        double seconds;
        // For the speed offer the first wait is 5 s and the next 10 s: in at 5, out at 5 + 15 =
        // 20, in at 30, out at 45. The next arrival, at 55, falls outside the 50 s watched.
        std::vector<double> want;
    };
    const Case cases[] = {
        {"speed, from a wait of 5 to 10",
         [](AdsManager& a) { a.isBoosterIncome60mActivated = true; },  // income held still
         [](const AdsManager& a) { return a.isSpeedAppear; },
         0,
         50.0,
         {5.0, 20.0, 30.0, 45.0}},
        {"investor, first after 105 s, then 120 s after each walk",
         [](AdsManager&) {},
         [](const AdsManager& a) { return a.investorAdsObject->ActiveSelf(); },
         0,
         260.0,
         {105.0, 120.0, 240.0, 255.0}},
        {"complete test, with two ships waiting",
         [](AdsManager&) {},
         [](const AdsManager& a) { return a.isCompleteTestAppear; },
         2,
         62.0,
         {15.0, 30.0, 45.0, 60.0}},
        {"speed test, with one ship waiting",
         [](AdsManager&) {},
         [](const AdsManager& a) { return a.isSpeedTestAppear; },
         1,
         52.0,
         {10.0, 25.0, 35.0, 50.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(false);
        StartAds();
        AdsManager* ads = Ads();
        c.setUp(*ads);
        auto frame = [&] {
            for (int i = 0; i < c.testOfferCallsPerFrame; ++i) {
                ads->StepTestOffers(true);
            }
        };
        ExpectTimes(Changes([&] { return c.inView(*ads); }, c.seconds, frame), c.want);
    }
}

TEST_F(OfferTimers, TheIncomeOfferWaitsFiveToTenSeconds) {
    StartAds();
    AdsManager* ads = Ads();
    ads->isBoosterSpeedActivated = true;  // the speed offer held still
    ads->timeSpeedActivated = 1.0e9f;
    const std::vector<double> at = Changes([ads] { return ads->isIncomeAppear; }, 80.0);
    // Even the longest waits fit two full visits into 80 s: 10 + 15 + 10 + 15 = 50.
    ASSERT_GE(at.size(), 4u);
    double left = 0.0;
    // An arrival still in view at the end has no departure and is left out. Changes at 7, 22, 30
    // and 45 give waits of 7 and 30 - 22 = 8.
    for (size_t i = 0; i + 1 < at.size(); i += 2) {
        EXPECT_GE(at[i] - left, 5.0 - kSlack);
        EXPECT_LE(at[i] - left, 10.0 + kSlack);
        EXPECT_NEAR(at[i + 1] - at[i], 15.0, kSlack);
        left = at[i + 1];
    }
}

TEST_F(OfferTimers, SpeedAndIncomeOffersTakeTurns) {
    StartAds();
    AdsManager* ads = Ads();
    int both = 0;
    int speed = 0;
    int income = 0;
    for (int f = 0; f < 120 * 60; ++f) {
        StepFrames(1);
        both += ads->isSpeedAppear && ads->isIncomeAppear ? 1 : 0;
        speed += ads->isSpeedAppear ? 1 : 0;
        income += ads->isIncomeAppear ? 1 : 0;
    }
    EXPECT_EQ(both, 0);
    // Without these two, a run in which neither offer showed would pass.
    EXPECT_GT(speed, 0);
    EXPECT_GT(income, 0);
}

TEST_F(OfferTimers, AnOfferInViewWaitsForShipsToWaitAgain) {
    StartAds();
    AdsManager* ads = Ads();
    // Run for its frames, not its result: 11 s is past the 10 s wait and short of the departure at
    // 25 s.
    Changes([ads] { return ads->isSpeedTestAppear; }, 11.0, [ads] { ads->StepTestOffers(true); });
    ASSERT_TRUE(ads->isSpeedTestAppear);
    StepSeconds(60.0);  // no ship waits
    EXPECT_TRUE(ads->isSpeedTestAppear);
}

TEST_F(OfferTimers, CountdownsReadMinutesAndSeconds) {
    // Fractions are dropped, so 299.5 s reads 04:59, not 05:00. From an hour up the hours lead
    // without a padding zero: 6000 = 3600 + 40 * 60.
    const std::pair<float, const char*> cases[] = {{299.5f, "04:59"},    {3599.99f, "59:59"},
                                                   {60.0f, "01:00"},     {0.4f, "00:00"},
                                                   {6000.0f, "1:40:00"}, {14399.5f, "3:59:59"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(AdsManager::CountdownText(seconds), text) << seconds;
    }
}

TEST_F(OfferTimers, NoOffersBeforeTheLessonEnds) {
    savedInts = {{"tutorialStep", 3}};
    StartAds();
    AdsManager* ads = Ads();
    // Outlasts the investor's first wait of 105 s.
    StepSeconds(130.0);
    ads->StepTestOffers(true);
    EXPECT_FALSE(ads->isSpeedAppear || ads->isIncomeAppear || ads->isSpeedTestAppear ||
                 ads->investorAdsObject->ActiveSelf());
}

}  // namespace qf::test
