// The sale captain's speed boost reaches the test place, also for a test already running.
#include "content/scenes/RegisterScenes.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/DataManager.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/sale/ShipComController.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

constexpr int kSaleSlot = 3;
constexpr int kSpeedCaptain = 10;  // a speed captain of the real table: +40 %

struct SaleCaptain : eng::test::HeadlessFixture {
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    // The yard of map 0 restored with zone 0's ship at the test place, 20 s of its test to go.
    void LoadMidTest() {
        store->SetInt("tutorialStep", 4);
        store->SetInt("isParkingAvailable", 0);
        store->SetInt("currentSaleZone", 0);
        store->SetFloat("currentSaleTime", 20.0f);
        LoadScene(content::SceneIndex::kYardMap0);
        StepFrames(2);
    }
    static bool Testing() {
        for (const ShipComController* ship : SaleManager::Instance()->Ships()) {
            if (ship->isTest) {
                return true;
            }
        }
        return false;
    }
    // Game seconds until the test place's test ends, hiring the sale captain after `hireAfter`
    // seconds when asked.
    double SecondsToTestEnd(bool hire, double hireAfter) {
        LoadMidTest();
        EXPECT_TRUE(Testing());
        const float speedBefore = SaleManager::Instance()->TestSpeed();
        double t = 0.0;
        bool hired = false;
        while (Testing() && t < 120.0) {
            if (hire && !hired && t >= hireAfter) {
                DataManager* data = DataManager::Instance();
                data->state.listHireCaptain[kSaleSlot] = 1;
                data->state.listCaptainID[kSaleSlot] = kSpeedCaptain;
                OperatorManager::Instance()->Captain(kSaleSlot)->LoadCaptainData();
                hired = true;
                EXPECT_NEAR(SaleManager::Instance()->TestSpeed(), speedBefore + 0.4f, 1e-4);
            }
            StepSeconds(0.1);
            t += 0.1;
        }
        return t;
    }
};

TEST_F(SaleCaptain, HiringTheSaleCaptainRetimesTheRunningTest) {
    const double plain = SecondsToTestEnd(false, 0.0);
    Restart(false);
    const double boosted = SecondsToTestEnd(true, 2.0);
    EXPECT_GT(plain, 10.0);
    // 18 s left at 1.4 times the speed take about 13 s instead of 18.
    EXPECT_LT(boosted, plain - 3.0);
}

}  // namespace
}  // namespace qf::test
