/*
 * Steps a yard built by YardFixture frame by frame and checks how GameManager staffs its zones,
 * answers taps, sets up hulls with their decor, launches them and restores them after a restart.
 * Most tests change the tables, ships or saved integers before StartYard; the first frame after it
 * sets up the hull, so Ship(0) is fetched only then. Results are read from the lists on
 * GameManager, the ship's part counters and the saved state, while the fixture's launches and
 * decorRequests record what the yard asked for.
 */
#include "engine/anim/Animator.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/routine/RoutineRunner.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/WorkerController.hpp"
#include "tests/scenario/yard/YardFixture.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace qf::test {
namespace {

using Phase = WorkerController::Phase;

// The timing checks allow 1.5 of these, 0.025 s, so an event may fall one frame late and still
// pass.
constexpr double kFrame = 1.0 / 60.0;

// Needs a non-null game and a zone that has an entry in listListWorker. The size is cast to int so
// that it compares with the tests' signed counts.
int WorkerCount(const GameManager* game, int zone) {
    return static_cast<int>(game->listListWorker[static_cast<size_t>(zone)].size());
}

// The table value may be fractional while a crew is whole: 0.9 gives nobody, so the fraction is
// dropped rather than rounded, and 14.6 stops at ten.
struct CrewCase {
    float workers;  // the table's worker count at the zone's level
    int expected;
};

class ZoneCrew : public YardFixture, public ::testing::WithParamInterface<CrewCase> {};

TEST_P(ZoneCrew, WorkersArriveOnePerSecondUpToTen) {
    // Set before StartYard, so the zone's crew is sized from this value from the first frame on.
    table.Upgrade_Worker[1].worker = GetParam().workers;
    ships[0].partCounts = {10, 10, 10, 10, 10, 10};  // enough parts that nobody runs out
    StartYard();
    StepFrames(1);  // GameManager starts: the ship is set up, the first worker comes 1 s later
    ASSERT_NE(Ship(0), nullptr);
    // Looking at both the half and the whole second pins each arrival to its second: with three
    // expected, the second pass sees 1 and then 2, and from the fourth on both looks see 3. Twelve
    // seconds run past the cap of ten, so an eleventh worker would show.
    for (int second = 1; second <= 12; ++second) {
        StepSeconds(0.5);
        EXPECT_EQ(WorkerCount(Game(), 0), std::min(second - 1, GetParam().expected)) << second;
        StepSeconds(0.5);
        EXPECT_EQ(WorkerCount(Game(), 0), std::min(second, GetParam().expected)) << second;
    }
    EXPECT_EQ(WorkerCount(Game(), 1), 0);  // locked zones get no crew
}

INSTANTIATE_TEST_SUITE_P(Levels, ZoneCrew,
                         ::testing::Values(CrewCase{3.0f, 3}, CrewCase{14.6f, 10},
                                           CrewCase{0.9f, 0}));

using YardZones = YardFixture;

// The speed-up is followed through all it touches: the zone factor, the worker's trail and
// animation, and the walking tweens, in both zones.
TEST_F(YardZones, AQuickTapSpeedsEveryZoneUpForFiveSecondsAndALongPressDoesNot) {
    // Opens zone 1, which otherwise stays locked and without a crew, so that the effect can be
    // seen in two zones.
    savedInts.push_back({"operatorUnlock1", 1});
    StartYard();
    StepUntil([&] { return WorkerCount(Game(), 0) == 1 && WorkerCount(Game(), 1) == 1; });
    StepFrames(2);

    // Holding for 0.3 s already counts as a long press, so the release must leave the flag and the
    // bonus untouched.
    Press({900.0f, 300.0f});
    StepSeconds(0.3);
    Release({900.0f, 300.0f});
    StepFrames(1);
    EXPECT_FALSE(Game()->isclickspeedup);
    EXPECT_EQ(Game()->numSpeedClick, 0.0f);

    Tap({900.0f, 300.0f});
    EXPECT_TRUE(Game()->isclickspeedup);
    // The bonus is added to the normal speed of 1, which makes the factor below 1.5.
    EXPECT_EQ(Game()->numSpeedClick, 0.5f);
    EXPECT_FLOAT_EQ(Game()->ZoneSpeedFactor(0), 1.5f);
    StepSeconds(0.2);
    for (int zone : {0, 1}) {
        WorkerController* w = Worker(zone, 0);
        EXPECT_TRUE(w->trail->ActiveSelf());
        EXPECT_FLOAT_EQ(w->anim->speed, 1.5f);
        for (const auto& walk : Game()->listListTweener[static_cast<size_t>(zone)]) {
            // Walks that have ended stay out of the check; only a running tween has to carry the
            // new time scale.
            if (walk.tween->IsActive()) {
                EXPECT_FLOAT_EQ(walk.tween->TimeScale(), 1.5f);
            }
        }
    }
    // Together with the 0.2 s above this makes 5.1 s since the tap, just past the five seconds,
    // and everything must be back at normal speed.
    StepSeconds(4.9);
    EXPECT_FALSE(Game()->isclickspeedup);
    EXPECT_EQ(Game()->numSpeedClick, 0.0f);
    EXPECT_FALSE(Worker(0, 0)->trail->ActiveSelf());
    EXPECT_FLOAT_EQ(Worker(0, 0)->anim->speed, 1.0f);
}

// Both fingers go up, two frames apart, yet neither lift may start the speed-up, and a single tap
// effect appears for the pair.
TEST_F(YardZones, LiftingTheSecondFingerOfAPinchIsNoTapOfTheFirst) {
    StartYard();
    StepFrames(2);
    Press({300.0f, 300.0f}, 0);
    Press({700.0f, 300.0f}, 1);
    StepSeconds(0.5);
    Release({700.0f, 300.0f}, 1);
    StepFrames(2);
    Release({300.0f, 300.0f}, 0);
    StepFrames(1);
    EXPECT_FALSE(Game()->isclickspeedup);
    EXPECT_EQ(engine->FindGameObjectsWithTag("tap_fx").size(), 1u);  // one release, one effect
}

TEST_F(YardZones, ATapOnTheHudOrDuringTheBoosterStartsNoSpeedUpButShowsTheTapEffect) {
    StartYard();
    StepFrames(2);
    eng::Canvas* canvas = eng::Canvas::Create(*engine, "Buttons");
    eng::RectTransform* button = eng::RectTransform::Create(*engine, "Button", canvas->transform);
    button->SetSize({400.0f, 200.0f});
    button->SetAnchoredPosition({0.0f, 0.0f});
    button->gameObject->AddComponent<eng::Image>();
    StepFrames(1);
    Tap({540.0f, 960.0f});  // the button sits in the middle of the screen
    EXPECT_FALSE(Game()->isclickspeedup);
    EXPECT_EQ(engine->FindGameObjectsWithTag("tap_fx").size(), 1u);

    // The flag is set by hand to stand for a running booster. This tap lands away from the button,
    // so the booster alone keeps the speed-up from starting.
    Game()->isbosterspeedup = true;
    Tap({100.0f, 100.0f});
    EXPECT_FALSE(Game()->isclickspeedup);
    EXPECT_EQ(engine->FindGameObjectsWithTag("tap_fx").size(), 2u);
    StepSeconds(1.1);
    EXPECT_TRUE(engine->FindGameObjectsWithTag("tap_fx").empty());  // back in the pool
}

// The world size of what an object shows, from its mesh bounds and its world scale.
glm::vec3 ShownSize(const eng::GameObject* o) {
    // An object without a renderer or mesh counts as size zero, and meshes on its children are not
    // included.
    const auto* look = o->GetComponent<eng::MeshRenderer>();
    if (!look || !look->mesh) {
        return glm::vec3(0.0f);
    }
    // Multiplied axis by axis without rotation, so two results compare well only when their meshes
    // share the same local axes.
    return (look->mesh->BoundsMax() - look->mesh->BoundsMin()) * o->transform.LossyScale();
}

TEST_F(YardZones, EachDecorPieceGetsAHiddenTransportCopyOfItsOwnSizeAtTheDockInPieceOrder) {
    // Zone 1's hull gains a first decor piece that has no transport template.
    StartYard();
    StepFrames(1);
    // The lambda below captures this copy by value. Reading ShipModel from inside it instead would
    // make the new prefab build itself without end.
    eng::Prefab original = Game()->shipData.ship[1].ShipModel;
    Game()->shipData.ship[1].ShipModel =
        eng::Prefab{"HullB", [original](eng::Engine& e) {
                        eng::GameObject* hull = original.build(e);
                        eng::Transform* decor = hull->transform.GetChild(2);
                        eng::GameObject* flag = e.CreateGameObject("Flag", decor);
                        // Put first, the flag would shift every later copy by one place if a piece
                        // without a template were skipped, and the name checks by index would
                        // fail.
                        flag->transform.SetSiblingIndex(0);
                        flag->SetActive(false);
                        return hull;
                    }};
    for (int zone : {0, 1}) {
        SCOPED_TRACE(zone);
        // Zone 0 was already set up in the first frame, so its exact count of two also shows that
        // a second setup replaces the lists instead of adding to them.
        Game()->SetUpShip(zone);
        const auto& pieces = Game()->listListDecorObject[static_cast<size_t>(zone)];
        const auto& copies = Game()->listListDecorTransportObject[static_cast<size_t>(zone)];
        eng::GameObject* dock = Game()->listPosInstantiateDecorShipWork[static_cast<size_t>(zone)];
        ASSERT_EQ(pieces.size(), zone == 0 ? 2u : 3u);
        ASSERT_EQ(copies.size(), pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(pieces[i]->name);
            EXPECT_EQ(copies[i]->name, pieces[i]->name);
            EXPECT_FALSE(copies[i]->ActiveSelf());
            EXPECT_EQ(copies[i]->transform.Parent(), &dock->transform);
            EXPECT_EQ(copies[i]->transform.Position(), dock->transform.Position());
            EXPECT_EQ(copies[i]->transform.localScale, glm::vec3(4.0f));
            // The box is measured in the copy's local units, so it is multiplied by the scale of 4
            // to compare with world sizes: a piece 2 wide needs a box of 0.5.
            const auto* box = copies[i]->GetComponent<eng::BoxCollider>();
            ASSERT_NE(box, nullptr);
            const glm::vec3 size = ShownSize(pieces[i]);
            // The copy is the piece at its own size, rigged with slings above it for the hook.
            for (int axis = 0; axis < 3 && pieces[i]->name != "Flag"; ++axis) {
                // Height is the one axis where the slings count, so the box must match the rigged
                // copy and not the bare piece.
                if (axis == 1) {
                    EXPECT_GE(ShownSize(copies[i])[axis], size[axis] - 1e-4f);
                    EXPECT_NEAR(box->size[axis] * 4.0f, ShownSize(copies[i])[axis], 1e-4f);
                    continue;
                }
                EXPECT_NEAR(ShownSize(copies[i])[axis], size[axis], 1e-4f);
                EXPECT_NEAR(box->size[axis] * 4.0f, size[axis], 1e-4f);
            }
        }
    }
    EXPECT_TRUE(
        engine->log.Contains("GameManager: decor piece 'Flag' of hull 'HullB' has no transport "
                             "template"));
}

TEST_F(YardZones, ALaunchEmptiesTheSlotAtOnceAndTheNewHullAndCrewFollowTenSecondsLater) {
    savedInts.push_back({"levelWorker0", 4});
    StartYard();
    StepFrames(1);
    ShipController* ship = Ship(0);
    // Waits for the crew to leave as well, so that the worker counted after the launch belongs to
    // the new hull.
    StepUntil(
        [&] { return ship->numPartCompleted == ship->PartCount() && WorkerCount(Game(), 0) == 0; });
    // What the crane leaves behind: every decor piece on the ship.
    for (eng::GameObject* piece : Game()->listListDecorObject[0]) {
        piece->SetActive(true);
    }
    Game()->listNumPartDecorCompleted[0] = 2;
    eng::GameObject* body = ship->gameObject->transform.GetChild(0)->gameObject;

    Game()->MoveShip(0);
    // No frame has been stepped since MoveShip, so the checks that follow prove the slot is
    // emptied within the call itself.
    const double launched = Now();
    EXPECT_EQ(launches, std::vector<int>{0});
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(ship->numPartTransported, 0);
    EXPECT_EQ(ship->numPartCompleted, 0);
    EXPECT_EQ(ship->VisiblePartCount(), 0);
    EXPECT_FALSE(ship->highPathObject->ActiveSelf());
    EXPECT_FALSE(Game()->listListDecorObject[0][0]->ActiveSelf());
    EXPECT_EQ(Game()->listNumPartDecorCompleted[0], 0);
    // The zone stays marked as finished during the gap and is cleared when the new hull appears.
    EXPECT_EQ(Data()->state.listZoneFinish[0], 1);

    StepSeconds(9.9);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(WorkerCount(Game(), 0), 0);
    const double reopened = StepUntil([&] { return body->ActiveSelf(); });
    EXPECT_NEAR(reopened - launched, 10.0, 1.5 * kFrame);
    EXPECT_EQ(Data()->state.listZoneFinish[0], 0);
    EXPECT_EQ(ship->VisiblePartCount(), 0);
    EXPECT_EQ(Ship(0), ship);  // the same ship object serves every hull
    const double firstNew = StepUntil([&] { return WorkerCount(Game(), 0) == 1; });
    EXPECT_NEAR(firstNew - reopened, 1.0, 1.5 * kFrame);
    // One worker is there already, and three more at one a second make the saved level's crew of
    // four.
    StepSeconds(3.0);
    EXPECT_EQ(WorkerCount(Game(), 0), 4);
}

TEST_F(YardZones, EveryPartOfAHullIsBuiltAndPaidThenTheCrewLeavesAndTheZoneWaitsForItsCrane) {
    savedInts.push_back({"levelWorker0", 4});
    StartYard();
    StepFrames(1);
    ShipController* ship = Ship(0);
    const int parts = ship->PartCount();
    StepUntil([&] { return ship->numPartCompleted == parts; });
    EXPECT_GE(decorRequests.size(), 1u);
    // The zone is marked finished as soon as the last part is completed, before the crew has gone.
    EXPECT_EQ(Data()->state.listZoneFinish[0], 1);
    // The last part is paid before its worker leaves.
    StepUntil([&] { return WorkerCount(Game(), 0) == 0; }, 30.0);
    StepSeconds(1.5);
    EXPECT_EQ(Ui()->state.moneyTotal, 100.0 * parts);
    EXPECT_EQ(ship->VisiblePartCount(), parts);
    // With no crane in this yard nothing more happens, and nothing keeps running.
    const size_t routines = engine->routines.Count();
    const size_t requests = decorRequests.size();
    StepSeconds(30.0);
    EXPECT_EQ(engine->routines.Count(), routines);
    EXPECT_EQ(decorRequests.size(), requests);
    EXPECT_EQ(ship->numPartCompleted, parts);
}

TEST_F(YardZones, WithTheDecorCompleteTheWorkersThatFindNoPartStayIdleWhereTheyAre) {
    // With no decor to fit, the hull asks for no crane and the zone is not marked finished, so the
    // workers are not sent away as in the test above.
    ships[0].decor.clear();
    savedInts.push_back({"levelWorker0", 2});
    StartYard();
    StepFrames(1);
    ShipController* ship = Ship(0);
    StepUntil([&] { return ship->numPartCompleted == ship->PartCount(); });
    StepSeconds(10.0);
    ASSERT_EQ(WorkerCount(Game(), 0), 2);
    for (int i = 0; i < 2; ++i) {
        WorkerController* w = Worker(0, i);
        EXPECT_EQ(w->CurrentPhase(), Phase::Idle);
        const glm::vec3 at = w->transform->Position();
        StepSeconds(2.0);
        EXPECT_EQ(w->transform->Position(), at);
    }
    EXPECT_TRUE(decorRequests.empty());
    EXPECT_EQ(Data()->state.listZoneFinish[0], 0);
}

TEST_F(YardZones, AShowSceneHullStandsTurnedAtEightTimesItsSizeWithoutDecor) {
    StartYard();
    // Must be cleared before the first frame, because that is when the hull is set up.
    Game()->isMainScene = false;
    StepFrames(1);
    ShipController* ship = Ship(0);
    ASSERT_NE(ship, nullptr);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(ship->transform->Rotation(), turned)), 1.0f, 1e-5f);
    EXPECT_EQ(ship->transform->localScale, glm::vec3(8.0f));
    EXPECT_TRUE(Game()->listListDecorObject[0].empty());
    EXPECT_TRUE(Game()->listListDecorTransportObject[0].empty());
}

TEST_F(YardZones, ARestartRestoresBuiltPartsAndAFinishedHullGetsNoCrew) {
    struct Case {
        int saved;
        bool crew;
    };
    // This first run only serves to learn how many parts the hull has, which the finished case
    // needs as its saved count.
    StartYard();
    StepFrames(1);
    const int parts = Ship(0)->PartCount();
    for (Case c : {Case{3, true}, Case{parts, false}}) {
        SCOPED_TRACE(c.saved);
        store->SetInt("numPartCompleted0", c.saved);
        store->SetInt("numPartDecorCompleted0", 1);
        store->Commit();
        Restart(false);
        // Drops requests left from an earlier run, so that the last check sees those of this start
        // alone.
        decorRequests.clear();
        StartYard();
        StepFrames(1);
        ShipController* ship = Ship(0);
        EXPECT_EQ(ship->numPartTransported, c.saved);
        EXPECT_EQ(ship->numPartCompleted, c.saved);
        EXPECT_EQ(ship->VisiblePartCount(), c.saved);
        // One saved decor piece shows the first in the list and leaves the second hidden.
        EXPECT_TRUE(Game()->listListDecorObject[0][0]->ActiveSelf());
        EXPECT_FALSE(Game()->listListDecorObject[0][1]->ActiveSelf());
        EXPECT_EQ(Game()->listListDecorTransportObject[0].size(), 2u);
        StepSeconds(1.5);
        EXPECT_EQ(WorkerCount(Game(), 0) > 0, c.crew);
        // The finished hull still lacks its second decor piece, so it asks for zone 0's decor
        // straight away; the unfinished one has a crew and asks for nothing yet.
        EXPECT_EQ(decorRequests, c.crew ? std::vector<int>{} : std::vector<int>{0});
    }
}

}  // namespace
}  // namespace qf::test
