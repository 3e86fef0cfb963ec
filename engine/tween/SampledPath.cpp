/*
 * Turns waypoints into a polyline and finds points and directions along it. The constructor does
 * the sampling once: it drops repeats, samples the curve, then stores each sample with its running
 * distance and each segment's direction. A lookup scales its fraction by the length, finds the
 * segment holding that distance and interpolates inside it, which keeps the speed constant however
 * unevenly the samples lie.
 */
#include "engine/tween/SampledPath.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace eng {

namespace {
constexpr float kSamePoint = 1e-5f;

// The curve between p1 (t = 0) and p2 (t = 1); p0 and p3 only shape its tangents there.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}
}  // namespace

SampledPath::SampledPath(const std::vector<glm::vec3>& points, PathType type, int resolution) {
    if (resolution < 1) {
        throw std::invalid_argument("path resolution must be at least 1, got " +
                                    std::to_string(resolution));
    }
    std::vector<glm::vec3> pts;
    pts.reserve(points.size());
    for (const glm::vec3& p : points) {
        // Measured from the last point kept, so a run of tiny steps still counts once it has moved
        // far enough. Two equal points would leave a straight segment with no direction to
        // normalize.
        if (pts.empty() || glm::distance(pts.back(), p) > kSamePoint) {
            pts.push_back(p);
        }
    }
    std::vector<glm::vec3> samples;
    if (type == PathType::Linear || pts.size() < 2) {
        samples = std::move(pts);
    } else {
        const size_t n = pts.size();
        // 3 points at resolution 4 give 2 * 4 + 1 = 9 samples.
        samples.reserve((n - 1) * static_cast<size_t>(resolution) + 1);
        samples.push_back(pts[0]);
        for (size_t i = 0; i + 1 < n; ++i) {
            // The ends get mirrored neighbours, so the curve leaves and arrives along its ends.
            const glm::vec3 before = i > 0 ? pts[i - 1] : 2.0f * pts[0] - pts[1];
            const glm::vec3 after = i + 2 < n ? pts[i + 2] : 2.0f * pts[n - 1] - pts[n - 2];
            // Stops short of t = 1: the waypoint itself is pushed below, free of rounding.
            for (int s = 1; s < resolution; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(resolution);
                samples.push_back(CatmullRom(before, pts[i], pts[i + 1], after, t));
            }
            samples.push_back(pts[i + 1]);
        }
    }
    nodes.reserve(samples.size());
    directions.reserve(samples.empty() ? 0 : samples.size() - 1);
    float total = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            total += glm::distance(samples[i - 1], samples[i]);
            directions.push_back(glm::normalize(samples[i] - samples[i - 1]));
        }
        nodes.push_back({samples[i], total, 0.0f});
    }
    length = total;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const float span = nodes[i + 1].distance - nodes[i].distance;
        // On a long path a tiny segment can add nothing to the float total; 0 then holds lookups
        // at its start instead of dividing by zero.
        nodes[i].inverseSpan = span > 0.0f ? 1.0f / span : 0.0f;
    }
}

size_t SampledPath::SearchSegment(float distance, size_t k, size_t last) const {
    if (k < last && distance >= nodes[k + 1].distance &&
        (k + 1 == last || distance < nodes[k + 2].distance)) {
        return k + 1;
    }
    // With samples at 0, 2, 5 and 9, distance 6 finds the 9 at index 3, so segment 2. The clamp
    // keeps 9 or more on segment 2 and a negative distance on segment 0.
    auto it = std::upper_bound(nodes.begin(), nodes.end(), distance,
                               [](float d, const Node& node) { return d < node.distance; });
    size_t end = static_cast<size_t>(it - nodes.begin());
    end = std::clamp<size_t>(end, 1, last + 1);
    return end - 1;
}

glm::vec3 SampledPath::SegmentDirection(size_t segment) const {
    return segment < directions.size() ? directions[segment] : glm::vec3(0.0f);
}

glm::vec3 SampledPath::PointAt(float fraction) const {
    if (nodes.empty()) {
        return glm::vec3(0.0f);
    }
    if (nodes.size() == 1 || fraction <= 0.0f) {
        return nodes.front().point;
    }
    if (fraction >= 1.0f) {
        return nodes.back().point;
    }
    const float distance = fraction * Length();
    return PointOnSegment(SegmentAt(distance), distance);
}

glm::vec3 SampledPath::DirectionAt(float fraction) const {
    if (directions.empty()) {
        return glm::vec3(0.0f);
    }
    return directions[SegmentAt(std::clamp(fraction, 0.0f, 1.0f) * Length())];
}

}  // namespace eng
