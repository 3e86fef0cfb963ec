#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

// Four trucks of the scene driving their fixed routes through the yard for atmosphere, each in
// an endless loop that jumps back to its first waypoint.
class EnviController : public eng::Component {
public:
    eng::GameObject* truck1 = nullptr;
    std::vector<eng::GameObject*> listTruck1Pos;
    eng::GameObject* truck2 = nullptr;
    std::vector<eng::GameObject*> listTruck2Pos;
    eng::GameObject* truck3 = nullptr;
    std::vector<eng::GameObject*> listTruck3Pos;
    eng::GameObject* truck4 = nullptr;
    std::vector<eng::GameObject*> listTruck4Pos;

    // One iteration each; every routine starts a fresh copy of itself at its end.
    eng::Routine SetTruck1Path();
    eng::Routine SetTruck2Path();
    eng::Routine SetTruck3Path();
    eng::Routine SetTruck4Path();

    void Start() override;

private:
    // Puts a truck at its first waypoint driving straight to its second; returns the wait.
    float OneLeg(eng::GameObject* truck, const std::vector<eng::GameObject*>& points, float seconds,
                 float waitMin, float waitMax);
};

}  // namespace qf
