#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

// What the renderer needs of one particle this frame: a coloured square (or disc) facing the
// camera, its width squeezed for a coin seen turning.
struct ParticleDraw {
    glm::vec3 position{0.0f};  // world space (canvas space for HUD effects)
    float size = 0.0f;         // edge length in the same units
    float rotationDegrees = 0.0f;
    glm::vec4 colour{1.0f};
    bool round = false;
    float squash = 1.0f;  // width over height
};

}  // namespace eng
