/*
 * Gives numbered access to four separately named trucks and their waypoint lists, and starts a
 * truck on its first leg. A traffic loop calls Drivable first, since DriveFirstLeg reads two
 * waypoints without checking.
 */
#include "game/yard/traffic/AmbientTrucks.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

#include <stdexcept>

namespace qf {

namespace {

size_t Index(int n) {
    if (n < 1 || n > 4) {
        throw std::out_of_range("ambient truck number must be 1 to 4");
    }
    // Numbers start at 1 and array slots at 0, so truck 4 is slot 3.
    return static_cast<size_t>(n - 1);
}

}  // namespace

eng::GameObject*& AmbientTrucks::Truck(int n) {
    // Holds the addresses of the members, so the returned reference lets a caller replace the
    // truck itself.
    eng::GameObject** trucks[] = {&truck1, &truck2, &truck3, &truck4};
    return *trucks[Index(n)];
}

std::vector<eng::GameObject*>& AmbientTrucks::TruckPos(int n) {
    std::vector<eng::GameObject*>* lists[] = {&listTruck1Pos, &listTruck2Pos, &listTruck3Pos,
                                              &listTruck4Pos};
    return *lists[Index(n)];
}

bool AmbientTrucks::Drivable(const eng::GameObject* truck,
                             const std::vector<eng::GameObject*>& points, size_t needed) {
    return truck && points.size() >= needed;
}

void AmbientTrucks::DriveFirstLeg(eng::GameObject* truck,
                                  const std::vector<eng::GameObject*>& points, float seconds) {
    // The jump comes first, so that the move starts from the first waypoint.
    truck->transform.SetPosition(points[0]->transform.Position());
    GetEngine()
        .tweens.Move(truck->transform, points[1]->transform.Position(), seconds)
        ->SetEase(eng::Ease::Linear)
        .SetLooksOnly();  // scenery
}

}  // namespace qf
