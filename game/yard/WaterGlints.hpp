#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class Transform;
}

namespace qf {

// Light glinting on the water: small streaks that drift to and fro and swell and fade, each in
// its own time, so the sea moves. Only seen: it rests while no frames are shown.
class WaterGlints : public eng::Component {
public:
    struct Glint {
        eng::Transform* transform = nullptr;
        glm::vec3 home{0.0f};
        float phase = 0.0f;
    };
    std::vector<Glint> glints;
    // How far a glint drifts either way along x, and the seconds of its drift and of its swell.
    static constexpr float kDrift = 1.2f;
    static constexpr float kDriftSeconds = 9.0f;
    static constexpr float kSwellSeconds = 3.5f;

    void Update() override;
};

}  // namespace qf
