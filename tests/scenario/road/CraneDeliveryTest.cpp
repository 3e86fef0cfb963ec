/*
 * Tests the crane's single moves and then the whole delivery of a hull's last pieces by truck and
 * crane. The moves run on an idle crane, so nothing else drives it. A delivery starts from a saved
 * game in which every ordinary part is done: the truck brings a copy of the piece to the dock, the
 * hook lifts it, and mounting it shows the real piece on the hull and starts the next round. Times
 * are measured from the loaded yard, because the truck, crane and piece states must change in
 * step.
 */
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/YardSummary.hpp"
#include "game/yard/crane/DecorController.hpp"
#include "game/yard/crane/StruckController.hpp"
#include "game/yard/crane/TransportCarController.hpp"
#include "game/yard/crane/TruckController.hpp"
#include "tests/scenario/road/RoadFixture.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace qf::test {
namespace {

// More than any hull has: the yard keeps the hull's own count, every part claimed.
constexpr int kAllParts = 1000;
// Seconds from the start of one delivery to its piece being mounted; the three pieces are due at
// 16, 32 and 48 s.
constexpr double kPiece = 16.0;

glm::vec3 At(const eng::GameObject* o) {
    return o->transform.Position();
}

// One crane move with an optional move before it and an optional call in its middle. The result
// and its target are both read from the crane after the run, because the limits are fields of the
// crane itself.
struct MoveCase {
    const char* name;
    std::function<void(StruckController&)> prepare;  // a move finished before the case
    std::function<void(StruckController&)> first;
    std::function<void(StruckController&)> duringFirst;  // half a second later
    // Seconds counted from the first call, including the half second before the middle one, so it
    // must be at least 0.5.
    double readAfter;
    std::function<float(const StruckController&)> reached;
    std::function<float(const StruckController&)> expected;
};

class CraneMoves : public RoadFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CraneMoves, ClampTheirValueAndIgnoreACallWhileTheirKindRuns) {
    const MoveCase& c = GetParam();
    StartYard();
    StepSeconds(1.5);                     // the crane's own start-up moves are over
    StruckController& crane = *Crane(1);  // a locked zone's crane stands idle
    if (c.prepare) {
        c.prepare(crane);
        // Lets the preparing move end; otherwise the call under test would be ignored as one of
        // the same kind.
        StepSeconds(1.2);
    }
    c.first(crane);
    StepSeconds(0.5);
    if (c.duringFirst) {
        c.duringFirst(crane);
    }
    // The rest of the time: 0.7 s for a reading at 1.2 s, or 1.7 s for a turn read at 2.2 s.
    StepSeconds(c.readAfter - 0.5);
    EXPECT_NEAR(c.reached(crane), c.expected(crane), 1e-4f);
}

const auto kTrolley = [](const StruckController& s) { return s.currentValue; };
// Reads the trolley's place in the scene rather than the stored value, so a value that never
// reached the transform is noticed.
const auto kTrolleyShown = [](const StruckController& s) { return s.Truot->localPosition.x; };
const auto kHook = [](const StruckController& s) { return s.currentHigh; };
// The rope's length scale: 0 with the hook at the top, 1 with it at the bottom.
const auto kRope = [](const StruckController& s) { return s.Day->localScale.y; };
// The jib's own x axis against the negative x axis: −1 when it is not turned, 1 after half a turn.
// Unlike the stored angle, it shows that the object really turned.
const auto kJibFacing = [](const StruckController& s) {
    return glm::dot(s.TrucXoay->localRotation * glm::vec3(1.0f, 0.0f, 0.0f),
                    glm::vec3(-1.0f, 0.0f, 0.0f));
};

// Moves take a fraction of the range: 0 is the hook's bottom or the trolley's start, 1 the other
// end. The cases that clamp to the hook's top or the trolley's start first move to the opposite
// end, so that there is a way to travel. In the ignored calls the first move goes to 0.5 and the
// second asks for an end of the range, so a result of exactly half shows that the second had no
// effect. The turns get 2.2 s, as they take longer than the other moves.
INSTANTIATE_TEST_SUITE_P(
    Table, CraneMoves,
    ::testing::Values(
        MoveCase{"HookAboveTheTopStopsAtTheTop", [](auto& s) { s.MoveCau(0.0f); },
                 [](auto& s) { s.MoveCau(1.7f); }, nullptr, 1.2, kHook,
                 [](const auto& s) { return s.maxHigh; }},
        MoveCase{"RopeIsGoneWithTheHookAtTheTop", [](auto& s) { s.MoveCau(0.0f); },
                 [](auto& s) { s.MoveCau(1.7f); }, nullptr, 1.2, kRope,
                 [](const auto&) { return 0.0f; }},
        MoveCase{"HookBelowTheBottomStopsAtTheBottom", nullptr, [](auto& s) { s.MoveCau(-1.0f); },
                 nullptr, 1.2, kRope, [](const auto&) { return 1.0f; }},
        MoveCase{"HookCallWhileTheHookMovesIsIgnored", nullptr, [](auto& s) { s.MoveCau(0.5f); },
                 [](auto& s) { s.MoveCau(0.0f); }, 1.2, kHook,
                 [](const auto& s) { return s.minHigh + 0.5f * s.rankHigh; }},
        MoveCase{"TrolleyBelowZeroStopsAtItsStart", [](auto& s) { s.MoveTruot(1.0f); },
                 [](auto& s) { s.MoveTruot(-0.2f); }, nullptr, 1.2, kTrolley,
                 [](const auto& s) { return s.minValue; }},
        MoveCase{"TrolleyAboveOneStopsAtItsEnd", nullptr, [](auto& s) { s.MoveTruot(3.0f); },
                 nullptr, 1.2, kTrolleyShown, [](const auto& s) { return s.maxValue; }},
        MoveCase{"TrolleyCallWhileTheTrolleyMovesIsIgnored", nullptr,
                 [](auto& s) { s.MoveTruot(0.5f); }, [](auto& s) { s.MoveTruot(1.0f); }, 1.2,
                 kTrolley, [](const auto& s) { return s.minValue + 0.5f * s.rank; }},
        MoveCase{"TurnWhileTheJibTurnsIsIgnored", nullptr, [](auto& s) { s.Rotation(1, 180); },
                 [](auto& s) { s.Rotation(1, 90); }, 2.2,
                 [](const auto& s) { return s.CurrentAngle; }, [](const auto&) { return 180.0f; }},
        MoveCase{"AHalfTurnFacesTheJibTheOtherWay", nullptr, [](auto& s) { s.Rotation(1, 180); },
                 nullptr, 2.2, kJibFacing, [](const auto&) { return 1.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

using Delivery = RoadFixture;

TEST_F(Delivery, ThreePiecesComeInChildOrderEachNextStartingAsOneIsMounted) {
    // With every ordinary part claimed the yard goes straight to the delivered pieces, and no
    // worker is needed.
    StartYard({{"numPartCompleted0", kAllParts}});
    const double start = Now();
    ASSERT_EQ(PieceCount(0), 3);
    EXPECT_EQ(Workers(0), 0);
    EXPECT_FALSE(Truck(0)->isfinishloop);
    EXPECT_TRUE(Trucks()->listFirstDecor[0]->ActiveSelf());
    const auto& pieces = Game()->listListDecorObject[0];
    const auto& route = Trucks()->listTruckPos;

    StepSeconds(2.5);  // the truck is on its last leg: the first piece waits at the dock
    // The piece shown at the start of the round gives way to the copy waiting at the dock.
    EXPECT_FALSE(Trucks()->listFirstDecor[0]->ActiveSelf());
    EXPECT_TRUE(Copy(0, 0)->gameObject->ActiveSelf());
    EXPECT_FALSE(Copy(0, 0)->isMove);

    // Waits for a time counted from the start, so the small overrun of the earlier steps does not
    // add up.
    StepUntil([&] { return Now() - start >= 10.0; });  // the hook is up with the piece
    EXPECT_TRUE(Copy(0, 0)->isMove);
    EXPECT_GT(At(Copy(0, 0)->gameObject).y, 2.0f);
    StepSeconds(2.5);  // and the truck has driven back out
    EXPECT_LT(glm::distance(At(Truck(0)->gameObject), At(route.front())), 0.05f);

    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const double at = StepUntil([&] { return Delivered(0) == n + 1; }, 30.0);
        // The target is counted from the start, so a delay that repeats with each piece would add
        // up and fail. The tolerance is three frames at 60 a second.
        EXPECT_NEAR(at - start, kPiece * (n + 1), 0.05);
        for (int i = 0; i < 3; ++i) {
            // Exactly the pieces up to this one stand on the hull, so none is shown early and the
            // child order is kept.
            EXPECT_EQ(pieces[static_cast<size_t>(i)]->ActiveSelf(), i <= n) << i;
        }
        // The copy vanishes as the real piece appears, so the two are never seen together.
        EXPECT_FALSE(Copy(0, n)->gameObject->ActiveSelf());
        if (n < 2) {
            // The next delivery has begun in the same step: the truck is back at its start.
            EXPECT_FALSE(Truck(0)->isfinishloop);
            EXPECT_LT(glm::distance(At(Truck(0)->gameObject), At(route.front())), 1e-3f);
            EXPECT_FALSE(Crane(0)->isFinish);
        } else {
            // After the last piece nothing starts again: the truck and the crane both stay
            // finished.
            EXPECT_TRUE(Truck(0)->isfinishloop);
            EXPECT_TRUE(Crane(0)->isFinish);
        }
    }
    EXPECT_EQ(Workers(0), 0);
}

TEST_F(Delivery, AGameLoadedMidDeliveryResumesAtItsPieceWithoutWorkers) {
    // One piece is already stored as mounted, so the yard must show it and carry on with the
    // second.
    StartYard({{"numPartCompleted0", kAllParts}, {"numPartDecorCompleted0", 1}});
    const double start = Now();
    const auto& pieces = Game()->listListDecorObject[0];
    EXPECT_TRUE(pieces[0]->ActiveSelf());
    EXPECT_FALSE(pieces[1]->ActiveSelf());
    EXPECT_FALSE(Trucks()->listFirstDecor[0]->ActiveSelf());
    StepSeconds(3.0);
    // The first copy must stay hidden: its piece is on the hull already and must not come twice.
    EXPECT_FALSE(Copy(0, 0)->gameObject->ActiveSelf());
    EXPECT_TRUE(Copy(0, 1)->gameObject->ActiveSelf());
    const double at = StepUntil([&] { return Delivered(0) == 2; }, 30.0);
    // A full delivery counted from loading: 16 s for the second piece, not 32.
    EXPECT_NEAR(at - start, kPiece, 0.05);
    EXPECT_TRUE(pieces[1]->ActiveSelf());
    EXPECT_FALSE(pieces[2]->ActiveSelf());
    EXPECT_EQ(Workers(0), 0);
}

TEST_F(Delivery, EveryDeliveryOfALaterHullStartsWithItsCopyStandingAtTheDock) {
    StartYard({{"numPartCompleted0", kAllParts}, {"levelWorker0", 90}});
    StepUntil([&] { return !HullShown(0); }, 60.0);  // the first hull is launched
    // The next hull is built by a new crew; its first piece must wait at the dock, not under
    // the hook where the last hull's copy was taken.
    StepUntil([&] { return Ship(0)->AllPartsClaimed() && Copy(0, 0)->gameObject->ActiveSelf(); },
              400.0);
    EXPECT_FALSE(Copy(0, 0)->isMove);
    const glm::vec3 dock = At(Game()->listPosInstantiateDecorShipWork[0]);
    // The copy must be back at the dock itself, within a millimetre if a unit is a metre.
    EXPECT_LT(glm::distance(At(Copy(0, 0)->gameObject), dock), 1e-3f);
    const auto* trigger = Copy(0, 0)->gameObject->GetComponent<eng::BoxCollider>();
    // Being lifted turns this collider off, so for the new hull it must be on again before the
    // hook comes.
    EXPECT_TRUE(trigger->Enabled());
    StepUntil([&] { return Copy(0, 0)->isMove; }, 20.0);  // and the hook takes it there
    EXPECT_FALSE(trigger->Enabled());                     // hanging, it needs no more contact
}

}  // namespace
}  // namespace qf::test
