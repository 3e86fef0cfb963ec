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
    // One sampled segment as a traveller along it needs it, with no further look at the path.
    struct Span {
        glm::vec3 origin;  // its first sample
        glm::vec3 delta;   // from its first sample to the next
        float start;       // distances along the path of its two samples
        float end;
        float inverseSpan;
        bool last;  // the final segment, which also holds the distances past the end

        // Whether the distance lies on this segment, by the rule of SegmentAt.
        bool Holds(float distance) const { return distance >= start && (last || distance < end); }
        // The point at this distance, as PointOnSegment gives it.
        glm::vec3 PointAt(float distance) const {
            float local = (distance - start) * inverseSpan;
            local = local < 0.0f ? 0.0f : (local > 1.0f ? 1.0f : local);
            return origin + delta * local;
        }
    };

    SampledPath() = default;
    // resolution: samples per segment of a curve (at least 1); straight segments need none.
    // Repeated consecutive points are dropped.
    SampledPath(const std::vector<glm::vec3>& points, PathType type, int resolution);

    float Length() const { return length; }
    // The point at this fraction (0..1) of the length.
    glm::vec3 PointAt(float fraction) const;
    // The unit direction of travel at this fraction of the length; zero on a path of no length.
    glm::vec3 DirectionAt(float fraction) const;
    size_t SampleCount() const { return nodes.size(); }
    // The segment with this index; the path needs two samples at least.
    Span SpanOf(size_t segment) const {
        const Node& a = nodes[segment];
        const Node& b = nodes[segment + 1];
        return {a.point,    b.point - a.point, a.distance,
                b.distance, a.inverseSpan,     segment + 2 == nodes.size()};
    }
    glm::vec3 Sample(size_t index) const { return nodes[index].point; }
    glm::vec3 End() const { return nodes.empty() ? glm::vec3(0.0f) : nodes.back().point; }

    // Index of the sampled segment that holds this distance along the path (0 on a path of
    // less than two samples). The search starts at hint, so a traveller that moves on a little
    // every frame finds its segment in a step or two.
    size_t SegmentAt(float distance, size_t hint = 0) const {
        if (nodes.size() < 2) {
            return 0;
        }
        const size_t last = nodes.size() - 2;
        const size_t k = hint > last ? last : hint;
        // A distance on a sample belongs to the segment that starts there.
        if (distance >= nodes[k].distance && (k == last || distance < nodes[k + 1].distance)) {
            return k;
        }
        return SearchSegment(distance, k, last);
    }
    // The point at this distance along the path, which lies on that segment.
    glm::vec3 PointOnSegment(size_t segment, float distance) const {
        if (nodes.size() < 2) {
            return End();
        }
        const Node& a = nodes[segment];
        const Node& b = nodes[segment + 1];
        float local = (distance - a.distance) * a.inverseSpan;
        local = local < 0.0f ? 0.0f : (local > 1.0f ? 1.0f : local);
        return a.point + (b.point - a.point) * local;
    }
    // The unit direction of that segment (zero on a path of no length).
    glm::vec3 SegmentDirection(size_t segment) const;

private:
    // A sample and how far along the path it lies, side by side for the per-frame lookup.
    struct Node {
        glm::vec3 point;
        float distance;
        float inverseSpan;  // 1 / the length of the segment that starts here (0 at the end)
    };
    // SegmentAt past its first guess: the next segment, or a search of the whole path.
    size_t SearchSegment(float distance, size_t k, size_t last) const;

    std::vector<Node> nodes;
    float length = 0.0f;                // the last node's distance, kept apart from the nodes
    std::vector<glm::vec3> directions;  // unit direction of each segment
};

}  // namespace eng
