#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/sale/ShipComController.hpp"
#include "game/sale/WorkerCelebController.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "tests/scenario/sale/SaleFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace qf::test {

namespace {

bool RoadClear(const SaleManager* sale, const DataManager* data) {
    return sale->Ships().empty() && data->state.isParkingAvailable == 1;
}

}  // namespace

class SaleRoadTest : public SaleFixture {};

TEST_F(SaleRoadTest, LaunchedShipIsTestedSoldOnceAndSailsAway) {
    StartYard();
    StepFrames(2);
    const double money = Ui()->state.moneyTotal;
    Launch(0);
    StepFrames(1);
    ShipComController* ship = ShipOf(0);
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(Sale()->listShipCompleteWait[0]);

    StepUntil([&] { return ship->isTest; }, 120.0);
    EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 1);
    EXPECT_EQ(Data()->state.isParkingAvailable, 0);
    EXPECT_TRUE(ship->progressObject->ActiveSelf());

    StepUntil([&] { return ShipsSold() == 1; }, 60.0);
    EXPECT_EQ(Data()->state.isParkingAvailable, 1);
    EXPECT_EQ(static_cast<long long>((Ui()->state.moneyTotal - money) / kSalePrice), 1);
    StepUntil([&] { return RoadClear(Sale(), Data()); }, 60.0);
    EXPECT_EQ(ShipsSold(), 1);
    EXPECT_TRUE(Sale()->listTester.empty());
}

// Who takes the test place when it frees: the ship that came to its waiting point first,
// whatever its zone.
struct QueueCase {
    std::vector<int> waiting;  // in the order the ships stopped
};

class SaleQueueTest : public SaleFixture, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(SaleQueueTest, TheShipThatCameFirstTakesTheFreedTestPlace) {
    const QueueCase& c = GetParam();
    StartYard();
    StepFrames(2);
    Data()->state.isParkingAvailable = 0;
    for (int zone : c.waiting) {
        Sale()->LoadShipCompletedStop(zone, {20.0f * static_cast<float>(zone), 0.0f, 10.0f});
    }
    StepFrames(2);
    Data()->state.isParkingAvailable = 1;
    StepFrames(1);
    for (int zone : c.waiting) {
        ShipComController* ship = ShipOf(zone);
        ASSERT_NE(ship, nullptr);
        const bool first = zone == c.waiting.front();
        EXPECT_EQ(ship->isStop, !first) << "zone " << zone;
        EXPECT_EQ(Sale()->listShipCompleteWait[static_cast<size_t>(zone)], !first)
            << "zone " << zone;
    }
    EXPECT_EQ(Data()->state.isParkingAvailable, 0);
}

INSTANTIATE_TEST_SUITE_P(Waiting, SaleQueueTest,
                         ::testing::Values(QueueCase{{1, 0}}, QueueCase{{2, 1}},
                                           QueueCase{{2, 0, 1}}, QueueCase{{0, 2}},
                                           QueueCase{{1, 2, 0}}, QueueCase{{2}}));

// Zones 2 and 1 launch while zone 0's ship is in the sale, then zone 0's next ship: they take
// the test place in that order, also when the game is saved and loaded while they wait.
class SaleTurnTest : public SaleFixture, public ::testing::WithParamInterface<bool> {
protected:
    int Stopped() const {
        int n = 0;
        for (const ShipComController* ship : Sale()->Ships()) {
            n += ship->isStop ? 1 : 0;
        }
        return n;
    }
};

TEST_P(SaleTurnTest, WaitingShipsGoInTheOrderTheyCame) {
    StartYard();
    StepFrames(2);
    Launch(0);
    StepUntil([&] { return Data()->state.isParkingAvailable == 0; });
    Launch(2);
    StepUntil([&] { return Stopped() == 1; });
    Launch(1);
    StepUntil([&] { return Stopped() == 2; });
    StepUntil([&] { return Data()->state.listZoneIsAvailable[0] == 1; });
    Launch(0);
    StepUntil([&] { return Stopped() == 3; });
    ASSERT_EQ(Data()->state.isParkingAvailable, 0);  // the first ship still holds the test place
    if (GetParam()) {
        SaveAndReload();
        ASSERT_EQ(Sale()->Ships().size(), 4u);
    }
    std::vector<eng::WeakRef<ShipComController>> waiting;
    for (ShipComController* ship : Sale()->Ships()) {
        if (ship->isStop) {
            waiting.emplace_back(ship);
        }
    }
    ASSERT_EQ(waiting.size(), 3u);
    std::vector<int> order;
    StepUntil(
        [&] {
            for (auto& ship : waiting) {
                if (ship && !ship->isStop) {
                    order.push_back(ship->zone);
                    ship = {};
                }
            }
            return order.size() == 3;
        },
        400.0);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    StepUntil([&] { return RoadClear(Sale(), Data()); }, 200.0);
    EXPECT_EQ(ShipsSold(), 4);
}

INSTANTIATE_TEST_SUITE_P(Reload, SaleTurnTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "savedAndLoaded" : "played");
                         });

// The ship in the sale and the zone's next ship. Saved before the first has left its zone, the
// zone is held by that same ship: it comes back once, at the test place. Saved after, the zone
// is held by its next ship, on its way or waiting: both come back. Each is sold and paid once.
struct ZoneShipsCase {
    const char* name;
    bool nextLaunched;
    bool nextStopped;
    // Saved during the test by a game that did not yet say whether the ship left its zone.
    bool olderSave;
    int shipsBack;
};

class SaleZoneShipsTest : public SaleFixture,
                          public ::testing::WithParamInterface<ZoneShipsCase> {};

TEST_P(SaleZoneShipsTest, EveryShipComesBackOnce) {
    const ZoneShipsCase& c = GetParam();
    StartYard();
    StepFrames(2);
    Launch(0);
    StepUntil([&] { return Data()->state.isParkingAvailable == 0; });
    ShipComController* first = ShipOf(0);
    ASSERT_NE(first, nullptr);
    if (c.nextLaunched) {
        StepUntil([&] { return Data()->state.listZoneIsAvailable[0] == 1; });
        Launch(0);
        StepFrames(2);
        ASSERT_EQ(Sale()->Ships().size(), 2u);
    }
    if (c.nextStopped) {
        StepUntil([&] {
            const auto ships = Sale()->Ships();
            return std::any_of(ships.begin(), ships.end(),
                               [](const ShipComController* s) { return s->isStop; });
        });
    }
    if (c.olderSave) {
        StepUntil([&] { return first->TestProgress() > 0.1f; });
    }
    ASSERT_EQ(Data()->state.isParkingAvailable, 0);
    ASSERT_EQ(Data()->state.listZoneIsAvailable[0], 0);
    ASSERT_FALSE(first->IsPaid());

    Restart(true);
    if (c.olderSave) {
        store->Remove("saleShipLeftZone");
    }
    StartYard();
    StepFrames(2);
    const double money = Ui()->state.moneyTotal;
    EXPECT_EQ(static_cast<int>(Sale()->Ships().size()), c.shipsBack);
    StepUntil([&] { return RoadClear(Sale(), Data()); }, 300.0);
    EXPECT_EQ(ShipsSold(), c.shipsBack);
    EXPECT_EQ(static_cast<long long>((Ui()->state.moneyTotal - money) / kSalePrice), c.shipsBack);
    EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 1);
}

const ZoneShipsCase kZoneShips[] = {
    {"saleShipInItsZone", false, false, false, 1},
    {"nextShipOnItsWay", true, false, false, 2},
    {"nextShipWaiting", true, true, false, 2},
    {"nextShipWaitingInAnOlderSave", true, true, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Saved, SaleZoneShipsTest, ::testing::ValuesIn(kZoneShips),
                         [](const ::testing::TestParamInfo<ZoneShipsCase>& info) {
                             return std::string(info.param.name);
                         });

// A game saved during a test resumes it with the saved time and the bar where it was; a saved
// time of 0 sells at once.
TEST_F(SaleRoadTest, LoadedMidTestResumesWithItsSavedTime) {
    for (float left : {5.0f, 0.0f}) {
        const long long sold = ShipsSold();
        store->SetInt("isParkingAvailable", 0);
        store->SetInt("currentSaleZone", 1);
        store->SetFloat("currentSaleTime", left);
        StartYard();
        StepFrames(2);
        ShipComController* ship = ShipOf(1);
        ASSERT_NE(ship, nullptr);
        EXPECT_NEAR(ship->transform->Position().x, 60.0f, 1e-3f);
        const double start = Now();
        if (left > 0.0f) {
            EXPECT_TRUE(ship->isTest);
            EXPECT_NEAR(ship->TestProgress(), (kTestingTime - left) / kTestingTime, 0.02f);
            EXPECT_NEAR(Data()->state.currentSaleTime, left, 0.1f);
        }
        StepUntil([&] { return Sale()->isCompleteTest; }, 30.0);
        EXPECT_NEAR(Now() - start, left, 0.2);
        StepUntil([&] { return RoadClear(Sale(), Data()); }, 60.0);
        EXPECT_EQ(ShipsSold() - sold, 1);
    }
}

// Saved at any step of its road and loaded again, a ship is sold exactly once and its zone is
// free again.
class SaleSavedRoadTest;

struct RoadStep {
    const char* name;
    std::function<bool(SaleSavedRoadTest&)> reached;
    // A ship loaded at the test place before its test began has its whole test ahead.
    bool wholeTestAhead = false;
};

class SaleSavedRoadTest : public SaleFixture, public ::testing::WithParamInterface<RoadStep> {
public:
    using SaleFixture::Data;
    using SaleFixture::Sale;
    using SaleFixture::ShipsSold;
    ShipComController* Ship0() const { return ShipOf(0); }
};

TEST_P(SaleSavedRoadTest, SellsOnce) {
    StartYard();
    StepFrames(2);
    Launch(0);
    StepFrames(2);
    StepUntil([&] { return GetParam().reached(*this); }, 200.0);
    const long long before = ShipsSold();
    SaveAndReload();
    EXPECT_LE(Sale()->Ships().size(), 1u);
    if (GetParam().wholeTestAhead) {
        ASSERT_EQ(Sale()->Ships().size(), 1u);
        EXPECT_TRUE(Sale()->Ships().front()->isTest);
        EXPECT_GT(Data()->state.currentSaleTime, kTestingTime - 0.1f);
    }
    StepUntil([&] { return RoadClear(Sale(), Data()); }, 200.0);
    EXPECT_EQ(before + ShipsSold(), 1);
    EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 1);
}

const RoadStep kRoadSteps[] = {
    {"launch", [](SaleSavedRoadTest&) { return true; }},
    {"waiting", [](SaleSavedRoadTest& t) { return t.Ship0() && t.Ship0()->isStop; }},
    {"movingInZoneHeld",
     [](SaleSavedRoadTest& t) {
         return t.Data()->state.isParkingAvailable == 0 &&
                t.Data()->state.listZoneIsAvailable[0] == 0;
     },
     true},
    {"movingInZoneFree",
     [](SaleSavedRoadTest& t) {
         return t.Ship0() && t.Data()->state.listZoneIsAvailable[0] == 1 && !t.Ship0()->isTest;
     },
     true},
    {"test", [](SaleSavedRoadTest& t) { return t.Ship0() && t.Ship0()->TestProgress() > 0.5f; }},
    {"customer", [](SaleSavedRoadTest& t) { return t.Sale()->isCompleteTest && t.Ship0(); }},
    {"sail", [](SaleSavedRoadTest& t) { return t.ShipsSold() == 1; }},
};

INSTANTIATE_TEST_SUITE_P(Steps, SaleSavedRoadTest, ::testing::ValuesIn(kRoadSteps),
                         [](const ::testing::TestParamInfo<RoadStep>& info) {
                             return std::string(info.param.name);
                         });

// Closed in the ten seconds the slot stands empty after a launch: the launched ship comes back
// at its waiting point, the next hull stands in the slot with its crew coming (the time
// away counts as passed, and nothing of the wait is saved), and the ship is sold once.
TEST_F(SaleRoadTest, ClosedWhileTheSlotStandsEmptyBringsBackTheShipAndTheNextHull) {
    // Every part built, as when a ship is launched; closed while it still moves out.
    savedInts.push_back({"numPartCompleted0", 999});
    savedInts.push_back({"zoneFinish0", 1});
    StartYard();
    StepFrames(2);
    Launch(0);
    StepSeconds(1.0);
    ASSERT_FALSE(Ship(0)->gameObject->transform.GetChild(0)->gameObject->ActiveSelf());
    savedInts = {{"tutorialStep", 4}};
    SaveAndReload();

    ASSERT_EQ(Sale()->Ships().size(), 1u);
    ShipComController* ship = ShipOf(0);
    ASSERT_NE(ship, nullptr);
    // At its waiting point (from where it takes the free test place at once).
    EXPECT_NEAR(ship->gameObject->transform.Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(ship->gameObject->transform.Position().z, 10.0f, 1e-3f);
    ASSERT_NE(Ship(0), nullptr);
    EXPECT_TRUE(Ship(0)->gameObject->transform.GetChild(0)->gameObject->ActiveSelf());
    EXPECT_EQ(Ship(0)->numPartCompleted, 0);
    EXPECT_EQ(Data()->state.listZoneFinish[0], 0);
    StepSeconds(2.0);
    EXPECT_NE(Worker(0, 0), nullptr);

    StepUntil([&] { return RoadClear(Sale(), Data()); }, 200.0);
    EXPECT_EQ(ShipsSold(), 1);
    EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 1);
}

// A sale-speed level bought during a test shortens what is left of it at once; the nominal
// time left is unchanged by the purchase.
TEST_F(SaleRoadTest, SpeedPurchaseRetimesTheRunningTest) {
    store->SetInt("isParkingAvailable", 0);
    store->SetFloat("currentSaleTime", kTestingTime);
    StartYard();
    StepFrames(2);
    StepSeconds(2.0);
    const float left = Data()->state.currentSaleTime;
    EXPECT_NEAR(left, 18.0f, 0.1f);
    Ui()->AddMoney(1.0e5);
    UpgradeController* speedRow = Sale()->upgrades.listUpgrade[1];
    ASSERT_EQ(speedRow->numUpgrade, 1);
    speedRow->OnClickUpgradeSale();
    EXPECT_EQ(Data()->state.listLevelSaleSpeed[0], 2);
    EXPECT_NEAR(Data()->state.currentSaleTime, left, 0.05f);
    const double bought = Now();
    StepUntil([&] { return Sale()->isCompleteTest; }, 30.0);
    // 18 nominal seconds at speed 1.5 (reached over the change's 0.1 s).
    EXPECT_NEAR(Now() - bought, 18.0 / 1.5, 0.15);
}

// The complete-test offer sells the ship at once; the test's own end later sells nothing more.
TEST_F(SaleRoadTest, SalePaysOnce) {
    store->SetInt("isParkingAvailable", 0);
    store->SetFloat("currentSaleTime", 3.0f);
    StartYard();
    StepFrames(2);
    const double money = Ui()->state.moneyTotal;
    ShipComController* ship = Sale()->currentShipComplete.Get();
    ASSERT_NE(ship, nullptr);
    ship->GoSail(0);
    ship->GoSail(0);
    StepSeconds(1.0);
    EXPECT_TRUE(Sale()->isCompleteTest);
    EXPECT_TRUE(Sale()->listTestShipTweener.empty());
    StepUntil([&] { return RoadClear(Sale(), Data()); }, 60.0);
    EXPECT_EQ(ShipsSold(), 1);
    EXPECT_EQ(static_cast<long long>((Ui()->state.moneyTotal - money) / kSalePrice), 1);
    int customers = 0;
    for (const std::string& line : engine->log.lines) {
        customers += line == "start go" ? 1 : 0;
    }
    EXPECT_EQ(customers, 1);
}

// A launch brings out four workers who stop at four successive places of the line, each gone
// 13 s after it came.
TEST_F(SaleRoadTest, FourCelebratingWorkers) {
    StartYard();
    StepFrames(2);
    const std::vector<eng::GameObject*> line = Ship(0)->listPosCelebWork;
    ASSERT_GE(line.size(), 4u);
    Launch(0);
    struct Seen {
        eng::WeakRef<WorkerCelebController> worker;
        int numWork = 0;
        double born = 0.0;
        double gone = -1.0;
        glm::vec3 stop{0.0f};
    };
    std::vector<Seen> seen;
    const double launched = Now();
    while (Now() - launched < 18.0) {
        std::vector<WorkerCelebController*> alive;
        Sale()->shipParent->GetComponentsInChildren<WorkerCelebController>(alive, true);
        for (WorkerCelebController* w : alive) {
            auto known = std::find_if(seen.begin(), seen.end(),
                                      [w](const Seen& s) { return s.worker.Get() == w; });
            if (known == seen.end()) {
                seen.push_back({eng::WeakRef<WorkerCelebController>(w), w->numWork, Now()});
                known = seen.end() - 1;
            }
            if (w->anim && w->anim->IsPlaying("celeb")) {
                known->stop = w->transform->Position();
            }
        }
        for (Seen& s : seen) {
            if (!s.worker && s.gone < 0.0) {
                s.gone = Now();
            }
        }
        StepFrames(1);
    }
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) {
        const size_t place = line.size() - 1 - static_cast<size_t>(s.numWork);
        const glm::vec3 at = line[place]->transform.Position();
        EXPECT_NEAR(s.stop.x, at.x - 0.01f, 0.05f) << "worker " << s.numWork;
        EXPECT_NEAR(s.stop.z, at.z, 0.05f) << "worker " << s.numWork;
        EXPECT_NEAR(s.gone - s.born, 13.0, 0.1) << "worker " << s.numWork;
    }
}

}  // namespace qf::test
