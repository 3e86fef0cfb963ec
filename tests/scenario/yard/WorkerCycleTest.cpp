/*
 * Drives yard workers through simulated time and checks when a phase changes, when money comes in
 * and which waypoints they follow. The cycle is a chain of StepUntil calls, each returning the
 * moment its condition held, so the expected durations are differences between those moments. A
 * ship's counters tell claimed parts from finished ones: numPartTransported moves when a worker
 * sets out, numPartCompleted when the part shows. Tests write the economy table and savedInts
 * before StartYard, because the scene is built from them at load. The route thresholds are checked
 * apart from this, on a bare engine with a hand-made ship.
 */
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/WorkerController.hpp"
#include "tests/scenario/yard/YardFixture.hpp"

#include <glm/geometric.hpp>

namespace qf::test {
namespace {

using Phase = WorkerController::Phase;
using Route = WorkerController::Route;

// Tolerances below are counted in frames of this length, since a change is seen at a frame and not
// between two: 1.5 frames are 0.025 s.
constexpr double kFrame = 1.0 / 60.0;

// One worker at a hull: when it arrives, when its part shows, when it pays, how long it rests.
class WorkerCycle : public YardFixture, public ::testing::WithParamInterface<float> {};

TEST_P(WorkerCycle, APartShowsOneSecondAndPaysTwoSecondsAfterArrivalAtAnySpeed) {
    const float factor = GetParam();
    // This has to come before StartYard, which builds the managers from the table.
    table.Upgrade_Speed[0].speed = factor;  // level 1 walks at the row below its level
    StartYard();
    // Worker gives null while the zone's list is still shorter than the index, so this waits for
    // the first worker to be made.
    StepUntil([&] { return Worker(0, 0) != nullptr; });
    StepFrames(1);  // the worker starts and claims part 0
    WorkerController* w = Worker(0, 0);
    ASSERT_EQ(w->CurrentPhase(), Phase::Walking);
    EXPECT_EQ(w->numPartWorking, 0);
    // The part counts as transported as soon as it is claimed, which keeps a second worker from
    // taking the same one. numPartCompleted follows only when the part shows.
    EXPECT_EQ(Ship(0)->numPartTransported, 1);
    const double walkStart = Now();
    // GetTimeTransport gives the route's time at factor 1, so at factor 2 the walk should take
    // half of it.
    const double walk = w->GetTimeTransport(w->listWorkingPath) / factor;

    // The tolerance of 0.05 s plus two frames is about 0.083 s. A linear ramp from zero over 0.1 s
    // would cost 0.05 s at either factor, and the frames cover the two ends of the measurement.
    const double arrived = StepUntil([&] { return w->CurrentPhase() == Phase::Working; });
    // The walk's time scale reaches the factor over its first 0.1 s.
    EXPECT_NEAR(arrived - walkStart, walk, 0.05 + 2 * kFrame);
    // Exact equality is meant: the worker has to stand on the last waypoint itself, not a fraction
    // of a step before it.
    EXPECT_EQ(w->transform->Position(), w->listWorkingPath.back());
    EXPECT_TRUE(w->effectObject->ActiveSelf());  // a low deck part works with the first effect
    EXPECT_FALSE(Ship(0)->listPillarObject[0]->ActiveSelf());
    EXPECT_EQ(Ui()->state.moneyTotal, 0.0);

    // The part shows halfway through the work. The money is checked to be still zero right after,
    // so showing and paying stay two separate events.
    const double shown = StepUntil([&] { return Ship(0)->listPillarObject[0]->ActiveSelf(); });
    EXPECT_NEAR(shown - arrived, 1.0, 1.5 * kFrame);
    EXPECT_EQ(Ship(0)->numPartCompleted, 1);
    EXPECT_EQ(Ui()->state.moneyTotal, 0.0);

    // Measured from the arrival, so the pay comes one second after the part shows. The amount is
    // the 100 that the fixture puts in each income column.
    const double paid = StepUntil([&] { return Ui()->state.moneyTotal > 0.0; });
    EXPECT_NEAR(paid - arrived, 2.0, 1.5 * kFrame);
    EXPECT_EQ(Ui()->state.moneyTotal, 100.0);
    // Read in the frame of the payment: by then the worker has already turned back and its effect
    // is off.
    EXPECT_EQ(w->CurrentPhase(), Phase::Returning);
    EXPECT_FALSE(w->effectObject->ActiveSelf());

    // The return path is read now that the worker is in Returning, and its time is divided by the
    // factor just like the way out.
    const double back = w->GetTimeTransport(w->listReturnPath) / factor;
    const double home = StepUntil([&] { return w->CurrentPhase() == Phase::Resting; });
    EXPECT_NEAR(home - paid, back, 0.05 + 2 * kFrame);
    // The rest is plain game time, whatever the zone's speed.
    const double next = StepUntil([&] { return w->CurrentPhase() == Phase::Walking; });
    EXPECT_NEAR(next - home, 1.0, 1.5 * kFrame);
    // Level 1 gives the zone one worker, so nobody else could claim part 1 in the meantime.
    EXPECT_EQ(w->numPartWorking, 1);
}

INSTANTIATE_TEST_SUITE_P(ZoneSpeed, WorkerCycle, ::testing::Values(1.0f, 2.0f));

// PlanFor is static and needs just a ship with thresholds and parts, so no yard is loaded. Each
// threshold is the first index past its group: with 2, 3, 5, 6, 8 and nine parts the groups are
// 0-1, 2, 3-4, 5, 6-7 and 8. Part 5 goes high with effect 1, while part 6, at the next threshold,
// goes high with effect 2.
TEST(WorkerRoute, ThresholdsGiveEachPartItsRouteAndEffect) {
    eng::Engine engine;
    auto* ship = engine.CreateGameObject("ship")->AddComponent<ShipController>();
    for (int i = 0; i < 9; ++i) {
        ship->listPillarObject.push_back(engine.CreateGameObject("part"));
    }
    ship->numFinishSanGoLow = 2;
    ship->numFinishSanGoHigh = 3;
    ship->numFinishVoTauLow = 5;
    ship->numFinishVoTauHigh = 6;
    ship->numFinishSanTau = 8;
    struct Case {
        Route route;
        int effect;
    };
    const Case expected[] = {{Route::Low, 1},  {Route::Low, 1},  {Route::High, 1}, {Route::Low, 1},
                             {Route::Low, 1},  {Route::High, 1}, {Route::High, 2}, {Route::High, 2},
                             {Route::High, 1}, {Route::None, 1}};
    // Runs one past the nine parts: index 9 has no part left and must give Route::None.
    for (int t = 0; t < 10; ++t) {
        WorkerController::PartPlan plan = WorkerController::PlanFor(*ship, t);
        EXPECT_EQ(plan.route, expected[t].route) << "part " << t;
        EXPECT_EQ(plan.effect, expected[t].effect) << "part " << t;
    }
}

using WorkerPaths = YardFixture;

TEST_F(WorkerPaths, HighPartsShowTheWalkwayAndAnEquidistantPartUsesTheSecondList) {
    // Added to the default list rather than replacing it, so tutorialStep stays 4 and three
    // workers come without the lessons.
    savedInts.push_back({"levelWorker0", 3});
    StartYard();
    StepFrames(1);
    // Hull A: parts 0-1 deck low, part 2 deck high (on the centre line), then hull parts.
    StepUntil([&] { return Ship(0)->numPartTransported >= 3; }, 10.0);
    ShipController* ship = Ship(0);
    // Hull templates start with the walkway hidden, so a worker heading for a high part must have
    // shown it.
    EXPECT_TRUE(ship->highPathObject->ActiveSelf());
    WorkerController* third = Worker(0, 2);
    ASSERT_EQ(third->numPartWorking, 2);
    // With x exactly 0 the part is as far from one side as from the other. This pins down the tie:
    // it goes to the second list.
    EXPECT_EQ(ship->listPillarObject[2]->transform.Position().x, 0.0f);
    // The far high list, its last two points slid level with the part.
    const auto& far = ship->listHighWorkingPos2;
    // The path is compared with the waypoints where they stand now. The slide moves the ship's own
    // waypoint objects, so the path and the list agree even at the last two points.
    ASSERT_EQ(third->listWorkingPath.size(), far.size());
    for (size_t i = 0; i < far.size(); ++i) {
        EXPECT_EQ(third->listWorkingPath[i], far[i]->transform.Position());
    }
    EXPECT_EQ(third->listWorkingPath.back().z, ship->listPillarObject[2]->transform.Position().z);
    // The first worker took the near low list for part 0 (x < 0).
    EXPECT_LT(Worker(0, 0)->listWorkingPath.back().x, 0.0f);
    EXPECT_EQ(Worker(0, 0)->listWorkingPath.size(), ship->listWorkingPillarPos.size());
}

TEST_F(WorkerPaths, ALandingWorkerEntersByTheLandingRouteAndSkipsTheFirstWaypointOnce) {
    // Row 1 serves the starting level, so zero here leaves the zone without its usual worker and
    // Worker(0, 0) is the one made by SetUpNewWorker.
    table.Upgrade_Worker[1].worker = 0.0f;  // only the bought worker comes
    StartYard();
    StepFrames(1);
    Game()->SetUpNewWorker(0);
    StepFrames(1);
    WorkerController* w = Worker(0, 0);
    ASSERT_TRUE(w->isLanding);
    ShipController* ship = Ship(0);
    EXPECT_EQ(w->CurrentPhase(), Phase::Landing);
    EXPECT_TRUE(engine->log.Contains("landing"));
    EXPECT_EQ(w->transform->Position(), ship->listPosLanding[0]->transform.Position());
    const double start = Now();
    const double landed = StepUntil([&] { return w->CurrentPhase() == Phase::Walking; });
    EXPECT_NEAR(landed - start, 2.0, 1.5 * kFrame);
    const auto& low = ship->listWorkingPillarPos;
    // The size stays that of the low list because the landing's end point takes the place of the
    // first waypoint: the path runs landing[1], low[1], low[2] and so on.
    ASSERT_EQ(w->listWorkingPath.size(), low.size());
    EXPECT_EQ(w->listWorkingPath[0], ship->listPosLanding[1]->transform.Position());
    EXPECT_EQ(w->listWorkingPath[1], low[1]->transform.Position());
    // Back at the workshop the flag is gone and the next walk takes the whole list.
    StepUntil([&] { return w->CurrentPhase() == Phase::Returning; });
    EXPECT_FALSE(w->isLanding);
    // This waits through the return and the rest, so the path read next belongs to the second
    // walk.
    StepUntil([&] { return w->CurrentPhase() == Phase::Walking; });
    EXPECT_EQ(w->listWorkingPath[0], ship->listWorkingPillarPos[0]->transform.Position());
}

// The saved numStep1 and whether the worker is expected to leave after its first part.
struct LessonCase {
    int numStep1;
    bool leaves;
};

class WorkerLesson : public YardFixture, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(WorkerLesson, DuringTheFirstLessonsAWorkerBackFromALowPartLeavesOrStays) {
    const LessonCase c = GetParam();
    // Replaces the default list, whose tutorialStep of 4 would mean a finished tutorial.
    savedInts = {{"tutorialStep", 1}, {"numStep1", c.numStep1}};
    StartYard();
    int backCalls = 0;
    // The hook can be set only after StartYard, since the scene's builder creates the GameManager.
    Game()->hooks.tutorialWorkerBack = [&] { ++backCalls; };
    StepUntil([&] { return Worker(0, 0) != nullptr; });
    StepFrames(1);
    WorkerController* w = Worker(0, 0);
    // A leaving worker is destroyed and w then dangles, so the weak reference is what tells
    // whether the object still lives.
    eng::WeakRef<eng::GameObject> object(w->gameObject);
    StepUntil([&] { return w->CurrentPhase() == Phase::Resting; });
    // Longer than the one second of rest, so a worker that was going to set out again would have
    // done so by now.
    StepSeconds(2.5);
    EXPECT_EQ(backCalls, c.leaves ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(object), !c.leaves);
    // w may be read only in this branch, where the object is known to be alive. The count of 1
    // shows that no second part was claimed.
    if (!c.leaves) {
        EXPECT_EQ(w->CurrentPhase(), Phase::Idle);
        EXPECT_EQ(Ship(0)->numPartTransported, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, WorkerLesson,
                         ::testing::Values(LessonCase{0, true}, LessonCase{2, false}));

}  // namespace
}  // namespace qf::test
