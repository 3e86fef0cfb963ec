#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/yard/traffic/AmbientTrucks.hpp"

namespace eng {
class Transform;
}

namespace qf {

// Two trucks of its own, made from a template when it starts, that cross the yard slowly for
// atmosphere: truck3 and truck4 each drive from their first waypoint to their second in 15 to
// 19 s and jump back; truck1 and truck2 take no part.
class DecorManager : public AmbientTrucks {
public:
    eng::Transform* panelDecor = nullptr;
    eng::Prefab truckTemplate;

    eng::Routine SetTruck3Path();
    eng::Routine SetTruck4Path();

    void Start() override;

private:
    // Starts one crossing and returns its length, which is also the wait before the next.
    float Cross(eng::GameObject* truck, const std::vector<eng::GameObject*>& points, float yaw);
};

}  // namespace qf
