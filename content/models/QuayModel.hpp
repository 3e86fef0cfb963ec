#pragma once
#include "content/models/ModelColors.hpp"

#include <glm/vec3.hpp>

#include <memory>

namespace eng {
class Mesh;
}

namespace qf {

// A quay: a sandy slab whose top is at y = height over the water (y = 0) at the origin's
// level, with a concrete kerb, bollards and tyre fenders along its water edge (+z).
class QuayModel {
public:
    static std::shared_ptr<eng::Mesh> Mesh(float width, float depth, float height = 0.6f);
};

}  // namespace qf
