#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec3.hpp>

namespace content {

// A figure of the demo yard that paces back and forth between two points on the quay.
class DemoWalker : public eng::Component {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{1.0f, 0.0f, 0.0f};
    float speed = 1.5f;  // world units per second

    void Start() override;
    void Update() override;

    // Distance covered along the back-and-forth path, for the position at any time.
    float Travelled() const { return travelled; }

private:
    void Place();
    float travelled = 0.0f;
};

}  // namespace content
