#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec3.hpp>

namespace qf {

// Spins its object at a constant rate (a turning showpiece, a slowly circling backdrop).
class CameraRig : public eng::Component {
public:
    // Degrees per second per unit of speed, about each axis.
    glm::vec3 velocity{0.0f, 1.0f, 0.0f};
    float speed = 5.0f;

    void Update() override;
};

}  // namespace qf
