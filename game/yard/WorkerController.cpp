/*
 * Drives a worker through its cycle with tweens for the walks and coroutines that wait for them.
 * SetWorkingPath is the hub: it plans the next part, and the walk it starts leads through work,
 * pay, return and rest back to it. Workers of a zone share the ship's numPartTransported counter,
 * which is raised as soon as a path is built, so no two of them claim the same part. Each walk to
 * or from a part is registered with GameManager, which scales it by the zone's speed.
 */
#include "game/yard/WorkerController.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PathLength.hpp"
#include "game/core/YardHud.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"

#include <glm/geometric.hpp>

namespace qf {

namespace {

// Copies world positions, so a walk keeps its route when the shared waypoints move later.
std::vector<glm::vec3> Positions(const std::vector<eng::GameObject*>& points, size_t from = 0) {
    std::vector<glm::vec3> out;
    for (size_t i = from; i < points.size(); ++i) {
        out.push_back(points[i]->transform.Position());
    }
    return out;
}

// Chooses the side whose waypoint list serves a point. Both markers of the ship must be set.
bool NearerToNear(const ShipController& ship, glm::vec3 p) {
    // A tie goes to the far side.
    return glm::distance(p, ship.posNear->transform.Position()) <
           glm::distance(p, ship.posFar->transform.Position());
}

}  // namespace

// The thresholds are running totals, tested in order, and the first one above t decides. With the
// first two at 4 and 8, part 3 goes low and parts 4 to 7 go high; a threshold equal to the one
// before it leaves its band empty. Parts past all five still go high, and None means that t is
// beyond the last part.
WorkerController::PartPlan WorkerController::PlanFor(const ShipController& ship, int t) {
    if (t < ship.numFinishSanGoLow) {
        return {Route::Low, 1};
    }
    if (t < ship.numFinishSanGoHigh) {
        return {Route::High, 1};
    }
    if (t < ship.numFinishVoTauLow) {
        return {Route::Low, 1};
    }
    if (t < ship.numFinishVoTauHigh) {
        return {Route::High, 1};
    }
    if (t < ship.numFinishSanTau) {
        return {Route::High, 2};
    }
    if (t < ship.PartCount()) {
        return {Route::High, 1};
    }
    return {Route::None, 1};
}

float WorkerController::GetDistancePath(const std::vector<glm::vec3>& points) {
    return PathLength::Of(points);
}

float WorkerController::GetTimeTransport(const std::vector<glm::vec3>& points) const {
    // A path of 50 units at speed 10 takes 5 s. A speed of 0 or less gives 0 instead of a division
    // by zero.
    return speed > 0.0f ? GetDistancePath(points) / speed : 0.0f;
}

// Looked up afresh at each use, so callers get null once the yard or the zone's ship is gone.
ShipController* WorkerController::Ship() const {
    GameManager* game = GameManager::Instance();
    return game ? game->Ship(workZone) : nullptr;
}

void WorkerController::Play(const char* state) {
    if (anim) {
        anim->Play(state);
    }
}

void WorkerController::Start() {
    if (isLanding) {
        SetLanding();
    } else {
        SetWorkingPath();
    }
}

void WorkerController::SetLanding() {
    ShipController* ship = Ship();
    // Without both landing points there is no route to fly, so the worker starts its first claim
    // at once.
    if (!ship || ship->listPosLanding.size() < 2) {
        SetWorkingPath();
        return;
    }
    phase = Phase::Landing;
    GetLog().Write("landing");
    if (anim) {
        anim->speed = 1.0f;
    }
    Play("appear");
    transform->SetEulerAngles({0.0f, -90.0f, 0.0f});
    transform->SetPosition(ship->listPosLanding[0]->transform.Position());
    // This move is not registered with the zone, so it lasts 2 s whatever the zone's speed. The
    // first claim waits for its end.
    GetEngine()
        .tweens.Move(*transform, ship->listPosLanding[1]->transform.Position(), 2.0f)
        ->SetEase(eng::Ease::Linear)
        .OnComplete([this] { SetWorkingPath(); });
}

void WorkerController::SetWorkingPath() {
    Play("worker2move");
    GameManager* game = GameManager::Instance();
    if (game && game->hooks.workStarted) {
        game->hooks.workStarted(workZone);
    }
    ShipController* ship = Ship();
    if (!ship) {
        phase = Phase::Idle;
        return;
    }
    PartPlan plan = PlanFor(*ship, ship->numPartTransported);
    if (plan.route == Route::Low) {
        SetWorking();
        // Set after the walk has started, which is early enough: CoWorkAtPart reads it once the
        // walk is over.
        numEffect = plan.effect;
        return;
    }
    if (plan.route == Route::High) {
        SetWorkingHigh();
        numEffect = plan.effect;
        return;
    }
    // No part left to claim. Only a call that claimed nothing ends the crew's work, so the
    // worker that took the last part still builds it and is paid for it.
    DataManager* data = DataManager::Instance();
    const int zone = workZone;
    // A non-null ship came through the GameManager, so game is not null here. A zone with no decor
    // pieces counts as complete, since 0 >= 0.
    bool decorComplete = game->listNumPartDecorCompleted[zone] >=
                         static_cast<int>(game->listListDecorObject[zone].size());
    if (decorComplete) {
        phase = Phase::Idle;
        return;
    }
    if (data) {
        data->state.listZoneFinish[game->GlobalZone(zone)] = 1;
    }
    // Several workers of one crew can reach this point, so the hook may be called more than once
    // for the same hull.
    if (game->hooks.transportDecor) {
        game->hooks.transportDecor(zone);
    }
    Leave();
}

void WorkerController::Leave() {
    phase = Phase::Leaving;
    if (GameManager* game = GameManager::Instance()) {
        // The lists hold plain pointers, so the worker leaves them now, before its object is
        // destroyed a second later.
        game->RemoveWorker(workZone, gameObject);
    }
    GetEngine().Destroy(gameObject, 1.0f);
}

void WorkerController::BuildWorkingPath(const std::vector<eng::GameObject*>& nearList,
                                        const std::vector<eng::GameObject*>& farList) {
    // Needs a ship with an unclaimed part; SetWorkingPath checks both before coming here.
    ShipController& ship = *Ship();
    listWorkingPath.clear();
    const glm::vec3 part =
        ship.listPillarObject[static_cast<size_t>(ship.numPartTransported)]->transform.Position();
    const std::vector<eng::GameObject*>& w = NearerToNear(ship, part) ? nearList : farList;
    // The walk ends level with the part: its last two waypoints slide to the part's z. The
    // waypoints are shared, so this walk copies their positions now.
    for (size_t k = w.size() >= 2 ? w.size() - 2 : 0; k < w.size(); ++k) {
        glm::vec3 p = w[k]->transform.Position();
        w[k]->transform.SetPosition({p.x, p.y, part.z});
    }
    // A landed worker stands at the second landing point, so that point replaces the first
    // waypoint; otherwise Walk would make it jump to the list's start.
    if (isLanding && ship.listPosLanding.size() >= 2) {
        listWorkingPath.push_back(ship.listPosLanding[1]->transform.Position());
        std::vector<glm::vec3> rest = Positions(w, 1);
        listWorkingPath.insert(listWorkingPath.end(), rest.begin(), rest.end());
    } else {
        listWorkingPath = Positions(w);
    }
    // The index is kept before the counter rises, because CompletePart needs this part's number
    // later, when others may have claimed more.
    numPartWorking = ship.numPartTransported;
    ship.numPartTransported += 1;
}

void WorkerController::SetWorkingPillarPath() {
    ShipController& ship = *Ship();
    BuildWorkingPath(ship.listWorkingPillarPos, ship.listWorkingPillarPos2);
}

void WorkerController::SetWorkingHighPath() {
    ShipController& ship = *Ship();
    BuildWorkingPath(ship.listHighWorkingPos, ship.listHighWorkingPos2);
}

std::shared_ptr<eng::Tween> WorkerController::Walk(const std::vector<glm::vec3>& points) {
    if (!points.empty()) {
        // The worker is placed on the first point, so a path that should start without a jump must
        // begin where it stands.
        transform->SetPosition(points.front());
    }
    auto tween = GetEngine().tweens.Path(*transform, points, GetTimeTransport(points),
                                         eng::PathType::Linear, 10);
    tween->SetLookAhead(0.0f);
    tween->SetEase(eng::Ease::Linear);
    return tween;
}

void WorkerController::SetWorking() {
    SetWorkingPillarPath();
    phase = Phase::Walking;
    std::shared_ptr<eng::Tween> tween = Walk(listWorkingPath);
    StartCoroutine(CoWaitCompleteLowPart(tween));
    if (GameManager* game = GameManager::Instance()) {
        // The walk is registered first, because the speed update reaches only the walks the zone
        // knows.
        game->RegisterWalk(workZone, tween);
        game->UpgradeSpeedForZone(workZone);
    }
}

void WorkerController::SetWorkingHigh() {
    SetWorkingHighPath();
    phase = Phase::Walking;
    std::shared_ptr<eng::Tween> tween = Walk(listWorkingPath);
    StartCoroutine(CoWaitCompleteHighPart(tween));
    ShipController* ship = Ship();
    // The raised walkway is hidden on a new hull and appears with the first high walk.
    if (ship->highPathObject && !ship->highPathObject->ActiveSelf()) {
        ship->highPathObject->SetActive(true);
    }
    if (GameManager* game = GameManager::Instance()) {
        game->RegisterWalk(workZone, tween);
        game->UpgradeSpeedForZone(workZone);
    }
}

eng::Routine WorkerController::CoWaitCompleteLowPart(std::shared_ptr<eng::Tween> tween) {
    return CoWorkAtPart(std::move(tween), false);
}

eng::Routine WorkerController::CoWaitCompleteHighPart(std::shared_ptr<eng::Tween> tween) {
    return CoWorkAtPart(std::move(tween), true);
}

eng::Routine WorkerController::CoWorkAtPart(std::shared_ptr<eng::Tween> tween, bool high) {
    // The two waits that follow the walk are fixed: the part shows after 1 s, and the effect ends
    // and the pay comes after 2 s.
    co_await eng::WaitForTween{tween};
    phase = Phase::Working;
    Play("worker2working");
    // Any number other than 1 selects the second effect, and either object may be null.
    eng::GameObject* effect = numEffect == 1 ? effectObject : effectObject2;
    if (effect) {
        effect->SetActive(true);
    }
    co_await eng::WaitForSeconds{1.0f};
    if (GameManager* game = GameManager::Instance()) {
        game->CompletePart(workZone, numPartWorking);
    }
    co_await eng::WaitForSeconds{1.0f};
    if (effect) {
        effect->SetActive(false);
    }
    if (high) {
        SetReturnFactoryHigh();
    } else {
        SetReturnFactory();
    }
    Play("worker2move");
    if (YardHud* ui = hud.Get()) {
        ui->InitMoney(gameObject, workZone);
    }
    if (GameManager* game = GameManager::Instance()) {
        // Reported after the payment, because until then the part is kept out of the saved count.
        game->PartPaid(workZone);
    }
}

void WorkerController::BuildReturnPath(const std::vector<eng::GameObject*>& nearList,
                                       const std::vector<eng::GameObject*>& farList) {
    ShipController& ship = *Ship();
    // The landing start holds for the first trip only; later walks begin at the list's first
    // waypoint.
    isLanding = false;
    listReturnPath.clear();
    const glm::vec3 here = transform->Position();
    // Starting from the worker's own place keeps Walk from moving it. The side is chosen from that
    // place too, not from the part.
    listReturnPath.push_back(here);
    std::vector<glm::vec3> rest = Positions(NearerToNear(ship, here) ? nearList : farList);
    listReturnPath.insert(listReturnPath.end(), rest.begin(), rest.end());
}

void WorkerController::SetReturnPillarPath() {
    ShipController& ship = *Ship();
    BuildReturnPath(ship.listReturnPillarPos, ship.listReturnPillarPos2);
}

void WorkerController::SetReturnHighPath() {
    ShipController& ship = *Ship();
    BuildReturnPath(ship.listHighReturnPos, ship.listHighReturnPos2);
}

void WorkerController::SetReturnFactory() {
    ReturnToFactory(false);
}

void WorkerController::SetReturnFactoryHigh() {
    ReturnToFactory(true);
}

void WorkerController::ReturnToFactory(bool high) {
    // The hull may have gone while the worker was busy; it then stops here without a walk.
    if (!Ship()) {
        phase = Phase::Idle;
        return;
    }
    if (high) {
        SetReturnHighPath();
    } else {
        SetReturnPillarPath();
    }
    phase = Phase::Returning;
    std::shared_ptr<eng::Tween> tween = Walk(listReturnPath);
    StartCoroutine(high ? CoWaitReturnFactoryHigh(tween) : CoWaitReturnFactory(tween));
    if (GameManager* game = GameManager::Instance()) {
        game->RegisterWalk(workZone, tween);
        game->UpgradeSpeedForZone(workZone);
    }
}

eng::Routine WorkerController::CoWaitReturnFactory(std::shared_ptr<eng::Tween> tween) {
    co_await eng::WaitForTween{tween};
    phase = Phase::Resting;
    co_await eng::WaitForSeconds{1.0f};
    DataManager* data = DataManager::Instance();
    // With no DataManager the lessons count as over and the cycle simply goes on.
    if (!data || data->state.numTutorialStep > LessonStep::UpgradeLesson) {
        SetWorkingPath();
        co_return;
    }
    // During the first lessons a worker makes one trip after a low part.
    if (data->state.numStep1 <= 1) {
        GameManager* game = GameManager::Instance();
        if (game && game->hooks.tutorialWorkerBack) {
            game->hooks.tutorialWorkerBack();
        }
        // The hook runs before the worker is taken off the lists.
        Leave();
    } else {
        // Nothing here wakes an idle worker: it makes no further claim until SetWorkingPath is
        // called again.
        phase = Phase::Idle;
    }
}

eng::Routine WorkerController::CoWaitReturnFactoryHigh(std::shared_ptr<eng::Tween> tween) {
    co_await eng::WaitForTween{tween};
    phase = Phase::Resting;
    co_await eng::WaitForSeconds{1.0f};
    // The lessons' one-trip rule is not applied after a high part, so the next claim follows
    // directly.
    SetWorkingPath();
}

}  // namespace qf
