#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace eng {

// A straight piece of a closed outline, in pixels of the field (y down).
struct EdgeSegment {
    glm::vec2 a;
    glm::vec2 b;
};

// The signed distance field of an outline made of closed polygons, sampled at pixel centres and
// stored one byte a pixel: the cheap form of the analytic field, since only the band of distances
// a byte can hold is searched and curves arrive already flattened.
class DistanceField {
public:
    // Fills `out` (width x height, top row first) with edgeValue + perPixel x the distance from
    // each pixel centre to the outline, positive inside (non-zero winding) and negative outside,
    // truncated and clamped to 0..255.
    static void Compute(const std::vector<EdgeSegment>& outline, int width, int height,
                        float edgeValue, float perPixel, std::vector<uint8_t>& out);
};

}  // namespace eng
