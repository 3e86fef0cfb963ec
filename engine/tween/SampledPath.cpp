#include "engine/tween/SampledPath.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace eng {

namespace {
constexpr float kSamePoint = 1e-5f;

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
        if (pts.empty() || glm::distance(pts.back(), p) > kSamePoint) {
            pts.push_back(p);
        }
    }
    if (type == PathType::Linear || pts.size() < 2) {
        samples = std::move(pts);
    } else {
        const size_t n = pts.size();
        samples.reserve((n - 1) * static_cast<size_t>(resolution) + 1);
        samples.push_back(pts[0]);
        for (size_t i = 0; i + 1 < n; ++i) {
            // The ends get mirrored neighbours, so the curve leaves and arrives along its ends.
            const glm::vec3 before = i > 0 ? pts[i - 1] : 2.0f * pts[0] - pts[1];
            const glm::vec3 after = i + 2 < n ? pts[i + 2] : 2.0f * pts[n - 1] - pts[n - 2];
            for (int s = 1; s < resolution; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(resolution);
                samples.push_back(CatmullRom(before, pts[i], pts[i + 1], after, t));
            }
            samples.push_back(pts[i + 1]);
        }
    }
    distances.reserve(samples.size());
    float total = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            total += glm::distance(samples[i - 1], samples[i]);
        }
        distances.push_back(total);
    }
}

size_t SampledPath::SegmentAt(float distance) const {
    // The first sample beyond the distance ends the segment; a distance on a sample starts the
    // next.
    auto it = std::upper_bound(distances.begin(), distances.end(), distance);
    size_t end = static_cast<size_t>(it - distances.begin());
    end = std::clamp<size_t>(end, 1, distances.size() - 1);
    return end - 1;
}

glm::vec3 SampledPath::PointAt(float fraction) const {
    if (samples.empty()) {
        return glm::vec3(0.0f);
    }
    if (samples.size() == 1 || fraction <= 0.0f) {
        return samples.front();
    }
    if (fraction >= 1.0f) {
        return samples.back();
    }
    const float distance = fraction * Length();
    const size_t k = SegmentAt(distance);
    const float span = distances[k + 1] - distances[k];
    const float local = span > 0.0f ? (distance - distances[k]) / span : 0.0f;
    return samples[k] + (samples[k + 1] - samples[k]) * std::clamp(local, 0.0f, 1.0f);
}

glm::vec3 SampledPath::DirectionAt(float fraction) const {
    if (samples.size() < 2 || Length() <= 0.0f) {
        return glm::vec3(0.0f);
    }
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * Length();
    const size_t k = SegmentAt(distance);
    return glm::normalize(samples[k + 1] - samples[k]);
}

}  // namespace eng
