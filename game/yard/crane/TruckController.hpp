#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

class StruckController;
class TransportCarController;

// The scene's registry of the decor delivery, per zone of the current map: the cranes, the
// hooks' pick points, the decor standing at each dock before the first delivery and the
// delivery trucks' waypoints.
class TruckController : public eng::Component {
public:
    static TruckController* Instance() { return instance.Get(); }

    std::vector<eng::GameObject*> listCraneObject;
    std::vector<eng::GameObject*> listPickObject;
    std::vector<eng::GameObject*> listFirstDecor;
    std::vector<eng::GameObject*> listTruckPos;
    std::vector<eng::GameObject*> listTruckPos2;
    std::vector<eng::GameObject*> listTruckPos3;

    // The zone's crane and its delivery truck, or null when the scene has none for it.
    StruckController* Crane(int zone) const;
    TransportCarController* Truck(int zone) const;
    // The waypoints of the zone's truck (zone 0: listTruckPos, 1: listTruckPos2, 2: listTruckPos3).
    const std::vector<eng::GameObject*>& TruckPoints(int zone) const;
    eng::GameObject* PickPoint(int zone) const;

    // The zone's hull has every part claimed: its crane serves it and its truck brings the next
    // decor piece (ignored while a delivery is under way).
    void TransportDecor(int zone);
    // Every decor piece is on the zone's ship: the crane holds it ready for launch.
    void DecorComplete(int zone);

    // Registers early: the game manager may ask for a delivery while the yard loads.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline eng::WeakRef<TruckController> instance;
};

}  // namespace qf
