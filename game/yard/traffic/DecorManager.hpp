#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Prefab.hpp"

#include <vector>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qf {

// Two trucks of its own, made from a template when it starts, that cross the yard slowly for
// atmosphere: each drives from its first waypoint to its second in 15 to 19 s and jumps back.
class DecorManager : public eng::Component {
public:
    eng::Transform* panelDecor = nullptr;
    eng::Prefab truckTemplate;
    eng::GameObject* truck1 = nullptr;
    std::vector<eng::GameObject*> listTruck1Pos;
    eng::GameObject* truck2 = nullptr;
    std::vector<eng::GameObject*> listTruck2Pos;
    eng::GameObject* truck3 = nullptr;
    std::vector<eng::GameObject*> listTruck3Pos;
    eng::GameObject* truck4 = nullptr;
    std::vector<eng::GameObject*> listTruck4Pos;

    eng::Routine SetTruck3Path();
    eng::Routine SetTruck4Path();

    void Start() override;

private:
    // Starts one crossing and returns its length, which is also the wait before the next.
    float Cross(eng::GameObject* truck, const std::vector<eng::GameObject*>& points, float yaw);
};

}  // namespace qf
