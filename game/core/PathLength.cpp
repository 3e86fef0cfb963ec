/*
 * Adds up straight distances between neighbouring points, starting at the second so each has a
 * predecessor.
 */
#include "game/core/PathLength.hpp"

#include <glm/geometric.hpp>

namespace qf {

float PathLength::Of(const std::vector<glm::vec3>& points) {
    float d = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        d += glm::distance(points[i - 1], points[i]);
    }
    return d;
}

}  // namespace qf
