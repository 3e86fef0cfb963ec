#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/YardSummary.hpp"
#include "game/yard/crane/StruckController.hpp"
#include "game/yard/crane/TransportCarController.hpp"
#include "tests/scenario/road/RoadFixture.hpp"

namespace qf::test {
namespace {

constexpr int kAllParts = 1000;

using Launch = RoadFixture;

TEST_F(Launch, AReadyShipWaitsForItsZoneAndLeavesInTheStepThatMovesIt) {
    // Zone 0's last ship waits at its waiting point while a long test of zone 1 holds the
    // test place, so the zone stays held until the test below frees it by hand.
    store->SetFloat("currentSaleTime", 1000.0f);
    StartYard({{"numPartCompleted0", kAllParts},
               {"numPartDecorCompleted0", 3},
               {"zoneIsAvailable0", 0},
               {"isParkingAvailable", 0},
               {"currentSaleZone", 1}});
    EXPECT_TRUE(Crane(0)->isFinish);
    EXPECT_TRUE(Truck(0)->isfinishloop);  // nothing left to bring
    StepSeconds(30.0);
    EXPECT_TRUE(HullShown(0));
    EXPECT_TRUE(Crane(0)->isFinish);
    EXPECT_EQ(LogCount("finish"), 1);  // said when the wait began, not every frame
    EXPECT_EQ(LogCount("new ship"), 0);
    EXPECT_EQ(YardSummary::Instance()->shipsLaunched, 0);

    Data()->state.listZoneIsAvailable[0] = 1;  // the zone's last ship has moved on
    StepFrames(1);
    const double go = Now();
    EXPECT_EQ(LogCount("new ship"), 1);
    EXPECT_TRUE(Game()->listEffectCoinBlast[0]->ActiveSelf());
    // During the coin burst the ship is still the ready hull, and the zone still free.
    StepSeconds(0.5);
    EXPECT_TRUE(Crane(0)->isFinish);
    EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 1);
    EXPECT_TRUE(HullShown(0));

    const double moved = StepUntil([&] { return !HullShown(0); }, 5.0);
    EXPECT_NEAR(moved - go, 1.0, 0.05);
    EXPECT_FALSE(Crane(0)->isFinish);
    EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 0);
    EXPECT_EQ(Game()->listNumPartDecorCompleted[0], 0);
    EXPECT_EQ(Ship(0)->numPartCompleted, 0);
    EXPECT_EQ(YardSummary::Instance()->shipsLaunched, 1);
    EXPECT_EQ(LogCount("new ship"), 1);

    const double fresh = StepUntil([&] { return HullShown(0); }, 15.0);
    EXPECT_NEAR(fresh - moved, 10.0, 0.05);
    EXPECT_EQ(Data()->state.listZoneFinish[0], 0);
    EXPECT_FALSE(Ship(0)->highPathObject->ActiveSelf());
    StepSeconds(1.1);
    EXPECT_EQ(Workers(0), 1);  // the new crew, one a second
    EXPECT_FALSE(Game()->listListDecorObject[0][0]->ActiveSelf());
}

struct RestartCase {
    const char* name;
    double quitAfterNewShip;  // seconds after "new ship" the game is closed
    bool restoresReadyHull;   // else a new, empty hull
};

class RestartMidRoad : public RoadFixture, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartMidRoad, RestoresExactlyOneHull) {
    const RestartCase& c = GetParam();
    // As the crew left it: every part claimed.
    StartYard(
        {{"numPartCompleted0", kAllParts}, {"numPartDecorCompleted0", 3}, {"zoneFinish0", 1}});
    StepUntil([&] { return LogCount("new ship") == 1; }, 5.0);
    StepSeconds(c.quitAfterNewShip);
    Restart();
    LoadScene(1);
    StepFrames(1);
    ASSERT_NE(Ship(0), nullptr);
    EXPECT_TRUE(HullShown(0));
    if (c.restoresReadyHull) {
        // Not launched yet at the quit: the same ready hull, which launches once.
        EXPECT_EQ(Ship(0)->numPartCompleted, Ship(0)->PartCount());
        EXPECT_EQ(Game()->listNumPartDecorCompleted[0], 3);
        EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 1);
        EXPECT_EQ(Data()->state.listZoneFinish[0], 1);
        StepSeconds(15.0);
        EXPECT_EQ(YardSummary::Instance()->shipsLaunched, 1);
    } else {
        // Launched before the quit: only the next hull, with its crew coming.
        EXPECT_EQ(Ship(0)->numPartCompleted, 0);
        EXPECT_EQ(Game()->listNumPartDecorCompleted[0], 0);
        EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 0);
        EXPECT_EQ(Data()->state.listZoneFinish[0], 0);
        EXPECT_FALSE(Crane(0)->isFinish);
        StepSeconds(15.0);
        EXPECT_EQ(YardSummary::Instance()->shipsLaunched, 0);
        EXPECT_GT(Workers(0), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RestartMidRoad,
                         ::testing::Values(RestartCase{"DuringTheCoinBurst", 0.5, true},
                                           RestartCase{"WhileTheSlotStandsEmpty", 5.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LookCase {
    int built;
    bool walkway;
};

class RestoredHull : public RoadFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(RestoredHull, LooksAsItDidAtTheQuit) {
    StartYard({{"numPartCompleted0", GetParam().built}});
    ShipController* ship = Ship(0);
    EXPECT_TRUE(HullShown(0));
    EXPECT_EQ(ship->VisiblePartCount(), std::min(GetParam().built, ship->PartCount()));
    EXPECT_EQ(ship->highPathObject->ActiveSelf(), GetParam().walkway);
}

// The first hull's first high part is its fifth.
INSTANTIATE_TEST_SUITE_P(Table, RestoredHull,
                         ::testing::Values(LookCase{0, false}, LookCase{4, false},
                                           LookCase{5, true}, LookCase{kAllParts, true}));

}  // namespace
}  // namespace qf::test
