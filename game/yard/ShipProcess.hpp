#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

// A group of a self-assembling ship model: its models in reveal order and the wait before each.
struct Part {
    std::string partName;
    std::vector<eng::GameObject*> models;
    float delay = 0.0f;
};

// A ship model that assembles itself group by group when it starts (a show hull, not a build).
class ShipProcess : public eng::Component {
public:
    Part BaseParts;
    Part BoneParts;
    Part Floor1Parts;
    Part Floor2Parts;
    std::vector<eng::GameObject*> UpLoor;
    Part FloorEndParts;
    Part SellParts;
    Part CabinParts;
    Part PhaoParts;

    void Start() override;
    // Waits 1 s, then shows each group's models one by one with 1 s between groups.
    eng::Routine ProcessOne();
};

}  // namespace qf
