#pragma once
#include <glm/vec3.hpp>

#include <vector>

namespace eng {

// How a path joins its points: straight segments, or a Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

// A path through points, sampled into a polyline so it can be travelled at constant speed.
// Its length is the sum of the sampled segments' lengths.
class SampledPath {
public:
    SampledPath() = default;
    // resolution: samples per segment of a curve (at least 1); straight segments need none.
    // Repeated consecutive points are dropped.
    SampledPath(const std::vector<glm::vec3>& points, PathType type, int resolution);

    float Length() const { return distances.empty() ? 0.0f : distances.back(); }
    // The point at this fraction (0..1) of the length.
    glm::vec3 PointAt(float fraction) const;
    // The unit direction of travel at this fraction of the length; zero on a path of no length.
    glm::vec3 DirectionAt(float fraction) const;
    const std::vector<glm::vec3>& Samples() const { return samples; }

private:
    // Index of the sampled segment that holds this distance along the path.
    size_t SegmentAt(float distance) const;

    std::vector<glm::vec3> samples;
    std::vector<float> distances;  // distance along the path at each sample
};

}  // namespace eng
