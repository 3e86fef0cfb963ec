#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

// One live particle of an effect: where it is (world or effect space), how it moves and ages.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float sizeFactor = 1.0f;       // this particle's share of the size over life
    float rotationDegrees = 0.0f;  // turn of its quad about the view axis
    float spinDegrees = 0.0f;      // per second
    glm::vec4 tint{1.0f};          // its palette colour, times the colour over life
};

}  // namespace eng
