/*
 * Plays ship sales with rewarded adverts and boosters in the yard, and checks that a ship is sold
 * and paid for once however the reward and the test's own end fall. Start() must come first, as it
 * installs the scripted service and builds the yard. A test then puts a ship under test, asks
 * PopupAds for an advert, steps frames so that it opens, and ends it through script.
 */
#include "content/sale/SaleYardWiring.hpp"
#include "engine/ads/AdPresenter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/PopupAds.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/sale/ShipComController.hpp"
#include "tests/scenario/ads/ScriptedAdService.hpp"
#include "tests/scenario/sale/SaleFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {

namespace {

// The sale yard with the test offers wired to it as the yard scene does, over a scripted
// advertising service.
class SaleOffers : public SaleFixture {
protected:
    // The managers are created before Wire() runs, and the base builds first so that its
    // SaleManager can be found among the engine's objects.
    void BuildExtra(eng::Engine& e, GameManager* game) override {
        SaleFixture::BuildExtra(e, game);
        e.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        e.CreateGameObject("PopupAds")->AddComponent<PopupAds>();
        SaleManager* sale = nullptr;
        for (const auto& object : e.Objects()) {
            if (auto* s = object->GetComponent<SaleManager>()) {
                sale = s;
            }
        }
        SaleYardWiring::Wire(e, nullptr, sale);
    }
    void Start() {
        auto owned = std::make_unique<ScriptedAdService>();
        // Taken before the move, since the wrapper is given ownership; script is valid only while
        // the service lives.
        script = owned.get();
        AdWrapper::Ensure(*engine, eng::AdSettings{}, std::move(owned), nullptr);
        StartYard();
        StepFrames(2);
    }
    // Steps up to 120 s for the test to begin and returns the ship either way, so a caller that
    // depends on it checks isTest.
    ShipComController* OnTest(int zone) {
        Launch(zone);
        StepFrames(1);
        ShipComController* ship = ShipOf(zone);
        StepUntil([ship] { return ship->isTest; }, 120.0);
        return ship;
    }
    ScriptedAdService* script = nullptr;
};

}  // namespace

TEST_F(SaleOffers, TheCompleteTestRewardEndsTheTestOnceAndSellsOnce) {
    Start();
    ShipComController* ship = OnTest(0);
    ASSERT_TRUE(ship->isTest);
    const double money = Ui()->state.moneyTotal;
    PopupAds::Instance()->WatchAdsCompleteShipTest();
    // Finish() does nothing while no advert is on screen, so the advert needs these frames to
    // open.
    StepFrames(2);
    script->Finish();
    StepSeconds(2.2);
    EXPECT_TRUE(ship->IsSold());  // well before its 20 s test was over
    StepUntil([this] { return ShipsSold() == 1; }, 60.0);
    // Outlasts the 20 s test, so a second sale from the test's own end would show up here.
    StepSeconds(30.0);
    EXPECT_EQ(ShipsSold(), 1);
    // The cast drops the fraction: income below one sale price is ignored, while a second payment
    // would give 2.
    EXPECT_EQ(static_cast<long long>((Ui()->state.moneyTotal - money) / kSalePrice), 1);
}

TEST_F(SaleOffers, ARewardAfterTheTestEndedPaysNothingMore) {
    Start();
    OnTest(0);
    const double money = Ui()->state.moneyTotal;
    PopupAds::Instance()->WatchAdsCompleteShipTest();
    StepFrames(2);
    // The player is still on the advert when the test ends and the ship is sold.
    StepUntil([this] { return ShipsSold() == 1; }, 60.0);
    script->Finish();
    StepSeconds(30.0);
    EXPECT_EQ(ShipsSold(), 1);
    EXPECT_EQ(static_cast<long long>((Ui()->state.moneyTotal - money) / kSalePrice), 1);
    // The advert that came too late still leaves the count at 1.
    EXPECT_EQ(AdsManager::Instance()->capBoosterCompleteTest, 1);
}

TEST_F(SaleOffers, WaitingShipsStepTheTestOffersOnceAFrame) {
    Start();
    Data()->state.isParkingAvailable = 0;  // the test place is taken
    for (int zone : {0, 1, 2}) {
        Sale()->LoadShipCompletedStop(zone, {20.0f * static_cast<float>(zone), 0.0f, 10.0f});
    }
    StepFrames(1);
    ASSERT_EQ(Sale()->ShipsWaiting(), 3);
    AdsManager* ads = AdsManager::Instance();
    // The wait is 10 s of game time however many ships wait; three ships each adding a frame's
    // time would bring the offer after about 3.3 s.
    const double took = StepUntil([ads] { return ads->isSpeedTestAppear; }, 30.0);
    EXPECT_NEAR(took, 10.0, 0.1);
    // No ship under test: the complete-test offer waits.
    EXPECT_FALSE(ads->isCompleteTestAppear);
    EXPECT_NEAR(ads->timeBoosterCompleteTestWait, 0.0f, 1e-6f);
}

TEST_F(SaleOffers, TheSpeedTestBoosterDoublesTheTestSpeed) {
    Start();
    OnTest(0);
    const float before = Sale()->TestSpeed();
    AdsManager::Instance()->ActivateBoosterSpeedTest();
    EXPECT_FLOAT_EQ(Sale()->numSpeedBooster, 2.0f);
    EXPECT_FLOAT_EQ(Sale()->TestSpeed(), 2.0f * before);
    // The booster has to be over after 300 s; the extra 0.1 s leaves six frames for it to end.
    StepSeconds(300.1);
    EXPECT_FLOAT_EQ(Sale()->numSpeedBooster, 1.0f);
    EXPECT_FLOAT_EQ(Sale()->TestSpeed(), before);
}

}  // namespace qf::test
