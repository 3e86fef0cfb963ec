#pragma once
#include <glm/vec3.hpp>

#include <vector>

namespace qf {

// The length of a walk or a sail through its points in order (0 for fewer than two).
class PathLength {
public:
    static float Of(const std::vector<glm::vec3>& points);
};

}  // namespace qf
