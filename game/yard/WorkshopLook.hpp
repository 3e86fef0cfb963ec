#pragma once
#include "engine/scene/Component.hpp"

#include <memory>
#include <vector>

namespace eng {
class GameObject;
class Mesh;
}  // namespace eng

namespace qf {

// A zone's workshop building in its looks, plainest to grandest: it shows the look its zone's
// earning level has reached, a new one every 40 levels.
class WorkshopLook : public eng::Component {
public:
    static constexpr int kLevelsPerLook = 40;

    int zone = 0;  // of the current map, 0..2
    eng::GameObject* model = nullptr;
    std::vector<std::shared_ptr<eng::Mesh>> looks;

    // The look for an earning level among count looks.
    static int LookIndex(int level, int count);
    // Shows the look of the zone's current earning level.
    void Refresh();
    int CurrentLook() const { return current; }

    void Start() override;

private:
    int current = -1;
};

}  // namespace qf
