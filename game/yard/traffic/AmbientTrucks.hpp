#pragma once
#include "engine/scene/Component.hpp"

#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

// The four trucks and waypoint lists an ambient traffic loop drives for atmosphere, and the leg
// every loop starts with: a jump to the first waypoint and a straight, linear drive to the next.
class AmbientTrucks : public eng::Component {
public:
    eng::GameObject* truck1 = nullptr;
    std::vector<eng::GameObject*> listTruck1Pos;
    eng::GameObject* truck2 = nullptr;
    std::vector<eng::GameObject*> listTruck2Pos;
    eng::GameObject* truck3 = nullptr;
    std::vector<eng::GameObject*> listTruck3Pos;
    eng::GameObject* truck4 = nullptr;
    std::vector<eng::GameObject*> listTruck4Pos;

    // truckN and listTruckNPos by their number 1..4 (std::out_of_range otherwise), for code that
    // goes through the trucks in turn.
    eng::GameObject*& Truck(int n);
    std::vector<eng::GameObject*>& TruckPos(int n);

protected:
    // A truck is there with at least `needed` waypoints; a loop without one does not run.
    static bool Drivable(const eng::GameObject* truck, const std::vector<eng::GameObject*>& points,
                         size_t needed);
    // Puts the truck at its first waypoint, driving straight to its second in `seconds`.
    void DriveFirstLeg(eng::GameObject* truck, const std::vector<eng::GameObject*>& points,
                       float seconds);
};

}  // namespace qf
