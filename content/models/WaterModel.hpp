#pragma once
#include "content/models/ModelColors.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace eng {
class Mesh;
}

namespace qf {

// A sheet of low-poly water at y = 0 centred on the origin: a grid of facets with gently
// raised corners and two shades of blue, the same for the same size and seed.
class WaterModel {
public:
    static std::shared_ptr<eng::Mesh> Mesh(glm::vec2 size, float cell = 2.0f, uint64_t seed = 7);
};

}  // namespace qf
