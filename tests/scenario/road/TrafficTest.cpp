/*
 * Checks the timing of the yard's looping trucks by stepping the real map 0 scene one frame at a
 * time and comparing truck positions with their waypoints. The table test measures four complete
 * iterations per truck, recording restarts and arrivals first and judging them afterwards. The
 * last test follows one passing truck through its stop at the middle waypoint.
 */
#include "engine/scene/GameObject.hpp"
#include "game/yard/traffic/DecorManager.hpp"
#include "game/yard/traffic/EnviController.hpp"
#include "tests/scenario/road/RoadFixture.hpp"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>

namespace qf::test {
namespace {

struct LoopCase {
    const char* name;
    bool crossing;  // one of the two template trucks, else a passing truck
    int index;      // 1..4
    double move;  // seconds of the (first) move; 0: a whole number of seconds, as long as the wait
    double iterationMin;
    double iterationMax;
};

class AmbientLoop : public RoadFixture, public ::testing::WithParamInterface<LoopCase> {
protected:
    // Both managers are handled through their common AmbientTrucks type, so the test body is the
    // same for either kind. The waypoints come back through `points`, the truck as the result.
    eng::GameObject* TruckOf(const LoopCase& c, std::vector<eng::GameObject*>& points) {
        AmbientTrucks* m = nullptr;
        if (c.crossing) {
            m = engine->Find("DecorManager")->GetComponent<DecorManager>();
        } else {
            m = engine->Find("EnviController")->GetComponent<EnviController>();
        }
        points = m->TruckPos(c.index);
        return m->Truck(c.index);
    }
};

bool AtPoint(const eng::GameObject* truck, const eng::GameObject* point) {
    return glm::distance(truck->transform.Position(), point->transform.Position()) < 1e-3f;
}

TEST_P(AmbientLoop, RestartsFromItsFirstWaypointOnTime) {
    const LoopCase& c = GetParam();
    StartYard();
    std::vector<eng::GameObject*> w;
    eng::GameObject* truck = TruckOf(c, w);
    ASSERT_NE(truck, nullptr);
    ASSERT_GE(w.size(), 2u);
    // Frame by frame over several iterations: when the truck is put back at its start, and when
    // it first stands at its second waypoint.
    std::vector<double> starts{Now()};
    std::vector<double> arrivals;
    std::vector<float> leftBeforeJump;  // distance to the second waypoint in the last frame
    // True from the outset, because the truck begins at its first waypoint and that must not be
    // recorded as a second start.
    bool atStart = true;
    bool arrived = false;
    glm::vec3 last = truck->transform.Position();
    while (starts.size() < 5) {
        StepFrames(1);
        const bool nowAtStart = AtPoint(truck, w[0]);
        // Only the change from away to at the waypoint counts; a truck resting there for several
        // frames gives one start.
        if (nowAtStart && !atStart) {
            starts.push_back(Now());
            // `last` still holds the previous frame's position here, since it is updated further
            // down. Moving that update above this block would measure from the start point instead
            // of from where the truck was before the jump.
            leftBeforeJump.push_back(glm::distance(last, w[1]->transform.Position()));
            arrived = false;
        }
        last = truck->transform.Position();
        atStart = nowAtStart;
        if (!arrived && AtPoint(truck, w[1])) {
            arrived = true;
            arrivals.push_back(Now() - starts.back());
        }
        // Ends the loop if a truck stops restarting; four iterations of the longest case take
        // about 76 seconds.
        ASSERT_LT(Now(), 200.0);
    }
    const double frame = 1.0 / 60.0;
    for (size_t i = 1; i < starts.size(); ++i) {
        SCOPED_TRACE(i);
        const double length = starts[i] - starts[i - 1];
        // Starts are seen only on frame boundaries, so each limit is widened by one frame.
        EXPECT_GE(length, c.iterationMin - frame);
        EXPECT_LE(length, c.iterationMax + frame);
        if (c.move == 0.0) {
            // A whole number of seconds, and the truck a frame short of its end when it jumps.
            const double d = std::round(length);
            EXPECT_NEAR(length, d, 1e-3);
            const float span =
                glm::distance(w[0]->transform.Position(), w[1]->transform.Position());
            // Span over duration is the speed, and the bound is one and a half frames of travel.
            // With a span of 32 and 16 seconds, that is 2 units a second, so less than 0.05 units
            // may remain.
            EXPECT_LT(leftBeforeJump[i - 1], span / static_cast<float>(d) * 1.5f * frame);
            // Such a truck may jump before reaching the second waypoint, so `arrivals` can be
            // empty and must not be checked.
            continue;
        }
        // Arrivals carry no iteration number: entry i - 1 matches iteration i only while every
        // iteration adds one.
        ASSERT_GE(arrivals.size(), i);
        EXPECT_NEAR(arrivals[i - 1], c.move, 1.5 * frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AmbientLoop,
                         ::testing::Values(LoopCase{"PassingTruck1", false, 1, 3.0, 7.0, 9.0},
                                           LoopCase{"PassingTruck2", false, 2, 5.0, 6.0, 8.0},
                                           LoopCase{"PassingTruck3", false, 3, 6.0, 7.0, 9.0},
                                           LoopCase{"PassingTruck4", false, 4, 6.0, 7.0, 9.0},
                                           LoopCase{"CrossingTruck3", true, 3, 0.0, 15.0, 19.0},
                                           LoopCase{"CrossingTruck4", true, 4, 0.0, 15.0, 19.0}),
                         [](const auto& info) { return std::string(info.param.name); });

using PassingTruck = RoadFixture;

TEST_F(PassingTruck, TheFirstStandsAtItsMiddlePointThenDrivesOnAfterFourSeconds) {
    StartYard();
    auto* m = engine->Find("EnviController")->GetComponent<EnviController>();
    const auto& w = m->listTruck1Pos;
    const double start = Now();
    // Steps forward to the first frame at or past t seconds, so calls need ascending times. The
    // overshoot stays under a frame, which keeps the 3.95 check before the departure at 4.
    auto at = [&](double t) {
        while (Now() - start < t) {
            StepFrames(1);
        }
    };
    at(3.05);
    EXPECT_TRUE(AtPoint(m->truck1, w[1]));
    at(3.95);
    EXPECT_TRUE(AtPoint(m->truck1, w[1]));
    at(5.0);
    EXPECT_FALSE(AtPoint(m->truck1, w[1]));
    EXPECT_FALSE(AtPoint(m->truck1, w[2]));
    // Still ahead of the earliest restart, 7 seconds in the table above, so the truck has not
    // jumped back yet.
    at(6.05);
    EXPECT_TRUE(AtPoint(m->truck1, w[2]));
    EXPECT_NEAR(m->truck1->transform.EulerAngles().y, 180.0f, 1e-3f);
}

}  // namespace
}  // namespace qf::test
