/*
 * Brings one decor piece at a time to the crane and backs the truck out afterwards. TransportDecor
 * builds the paths and starts a chain of two routines: the first drives in and shows the piece at
 * the dock, the second starts the crane after a delay. The way out is triggered from outside, when
 * the hook touches the piece and DecorController calls TruckReturn. The isfinishloop flag is
 * cleared here and set again by the crane's ApplyPart, so one delivery lasts until its piece is on
 * the ship.
 */
#include "game/yard/crane/TransportCarController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/crane/DecorController.hpp"
#include "game/yard/crane/StruckController.hpp"
#include "game/yard/crane/TruckController.hpp"

namespace qf {

namespace {

const std::vector<eng::GameObject*>& Waypoints(int zone) {
    // A static empty list, so that a reference can be returned even without a registry.
    static const std::vector<eng::GameObject*> none;
    const TruckController* trucks = TruckController::Instance();
    return trucks ? trucks->TruckPoints(zone) : none;
}

}  // namespace

void TransportCarController::TransportDecor(int workZone) {
    if (!isfinishloop) {
        return;
    }
    const auto& w = Waypoints(workZone);
    // Both legs need two points. Returning before isfinishloop is cleared leaves the truck free
    // for a later request.
    if (w.size() < 2) {
        GetLog().Write("TransportCarController: zone " + std::to_string(workZone) +
                       " has fewer than two truck waypoints");
        return;
    }
    const size_t k = w.size();
    listTruckTransportPath.clear();
    // The approach stops one waypoint short of the dock. With four waypoints it takes 0, 1 and 2,
    // and the last leg takes 2 and 3.
    for (size_t i = 0; i + 1 < k; ++i) {
        listTruckTransportPath.push_back(w[i]->transform.Position());
    }
    listTruckPath = {w[k - 2]->transform.Position(), w[k - 1]->transform.Position()};
    listTruckReturnPath.clear();
    isfinishloop = false;
    StartCoroutine(CoWaitGetDecor(workZone));
}

void TransportCarController::Drive(const std::vector<glm::vec3>& points, float seconds) {
    // The truck keeps its heading: it drives in forwards and backs out.
    GetEngine().tweens.Kill(*gameObject);
    GetEngine()
        .tweens.Path(*transform, points, seconds, eng::PathType::Linear, 10)
        ->SetEase(eng::Ease::Linear);
}

eng::Routine TransportCarController::CoWaitGetDecor(int zone) {
    const auto& w = Waypoints(zone);
    transform->SetPosition(w.front()->transform.Position());
    Drive(listTruckTransportPath, kApproachSeconds);
    // Longer than the 1 s approach, so the truck stands for a second before the last leg.
    co_await eng::WaitForSeconds{kApproachWait};

    const TruckController* trucks = TruckController::Instance();
    if (trucks && zone < static_cast<int>(trucks->listFirstDecor.size()) &&
        trucks->listFirstDecor[static_cast<size_t>(zone)]) {
        trucks->listFirstDecor[static_cast<size_t>(zone)]->SetActive(false);
    }
    if (GameManager* game = GameManager::Instance()) {
        const auto& copies = game->listListDecorTransportObject[static_cast<size_t>(zone)];
        const int n = game->listNumPartDecorCompleted[static_cast<size_t>(zone)];
        // All copies are hidden first, so at most one stands at the dock.
        for (eng::GameObject* copy : copies) {
            copy->SetActive(false);
        }
        if (n >= 0 && n < static_cast<int>(copies.size())) {
            // Every delivery starts with its copy standing at the dock, whatever an earlier hull
            // left of its hanging state.
            if (auto* decor = copies[static_cast<size_t>(n)]->GetComponent<DecorController>()) {
                decor->ResetAtDock();
            }
            copies[static_cast<size_t>(n)]->SetActive(true);
        }
    }
    Drive(listTruckPath, kLastLegSeconds);
    // The crane is called after 3 s and the last leg takes 2 s, so the truck has been standing for
    // a second by then.
    StartCoroutine(CoWaitTransprortDecor(zone, kCraneDelay));
}

eng::Routine TransportCarController::CoWaitTransprortDecor(int zone, float seconds) {
    co_await eng::WaitForSeconds{seconds};
    if (const TruckController* trucks = TruckController::Instance()) {
        if (StruckController* crane = trucks->Crane(zone)) {
            crane->RunCrane();
        }
    }
}

void TransportCarController::TruckReturn(int workZone) {
    const auto& w = Waypoints(workZone);
    listTruckReturnPath.clear();
    // Counts down with an unsigned index: the test comes before the decrement, so the loop visits
    // 3, 2, 1, 0 and stops, and an empty list is skipped.
    for (size_t i = w.size(); i-- > 0;) {
        listTruckReturnPath.push_back(w[i]->transform.Position());
    }
    if (!listTruckReturnPath.empty()) {
        Drive(listTruckReturnPath, kReturnSeconds);
    }
}

}  // namespace qf
