/*
 * Looks up the crane, truck, pick point and waypoints of a zone, and passes delivery and launch
 * requests on to them. The delivery classes reach each other through its single instance. Lookups
 * answer a zone outside their lists with null or an empty list, so callers test the result and not
 * the number.
 */
#include "game/yard/crane/TruckController.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/yard/crane/StruckController.hpp"
#include "game/yard/crane/TransportCarController.hpp"

namespace qf {

namespace {

template <class T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void TruckController::Awake() {
    instance = eng::WeakRef<TruckController>(this);
}

void TruckController::Start() {
    instance = eng::WeakRef<TruckController>(this);
}

void TruckController::OnDestroy() {
    // Only the registered instance clears the reference; one that has been replaced leaves its
    // successor in place.
    if (instance.Get() == this) {
        instance = eng::WeakRef<TruckController>();
    }
}

StruckController* TruckController::Crane(int zone) const {
    eng::GameObject* crane = At(listCraneObject, zone);
    return crane ? crane->GetComponent<StruckController>() : nullptr;
}

TransportCarController* TruckController::Truck(int zone) const {
    StruckController* crane = Crane(zone);
    // The truck is found through its crane, so a zone without a crane has no truck either.
    return crane && crane->truckObject ? crane->truckObject->GetComponent<TransportCarController>()
                                       : nullptr;
}

const std::vector<eng::GameObject*>& TruckController::TruckPoints(int zone) const {
    static const std::vector<eng::GameObject*> none;
    switch (zone) {
        case 0:
            return listTruckPos;
        case 1:
            return listTruckPos2;
        case 2:
            return listTruckPos3;
        default:
            return none;
    }
}

eng::GameObject* TruckController::PickPoint(int zone) const {
    return At(listPickObject, zone);
}

void TruckController::TransportDecor(int zone) {
    StruckController* crane = Crane(zone);
    if (!crane) {
        return;
    }
    // Set before the truck leaves, because the crane later uses it to choose the zone's pieces and
    // count.
    crane->workZone = zone;
    if (TransportCarController* truck = Truck(zone)) {
        truck->TransportDecor(zone);
    }
}

void TruckController::DecorComplete(int zone) {
    if (StruckController* crane = Crane(zone)) {
        crane->workZone = zone;
        // The crane's Update sees the flag and starts the launch once the zone allows it.
        crane->isFinish = true;
    }
}

}  // namespace qf
