#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// Keeps an object turned to one world heading whatever its parent does, so a bar or a board
// over a ship that turns keeps facing the yard camera.
class YawLock : public eng::Component {
public:
    // Degrees about +y.
    float yaw = 0.0f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace qf
