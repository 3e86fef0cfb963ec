#include "engine/render/DistanceField.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Lowers each pixel's squared distance in the box round a segment where it comes closer.
void NearestToSegment(const EdgeSegment& s, float reach, int width, int height,
                      std::vector<float>& nearest) {
    const glm::vec2 lo = glm::min(s.a, s.b) - reach;
    const glm::vec2 hi = glm::max(s.a, s.b) + reach;
    // Pixels whose centre (i + 0.5) lies in the box.
    const int x0 = std::max(0, static_cast<int>(std::ceil(lo.x - 0.5f)));
    const int x1 = std::min(width - 1, static_cast<int>(std::floor(hi.x - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(lo.y - 0.5f)));
    const int y1 = std::min(height - 1, static_cast<int>(std::floor(hi.y - 0.5f)));
    // Plain locals: the compiler need not fear that writes to the row change the segment.
    const float ax = s.a.x;
    const float ay = s.a.y;
    const float abx = s.b.x - ax;
    const float aby = s.b.y - ay;
    const float length2 = abx * abx + aby * aby;
    const float inverse = length2 > 0.0f ? 1.0f / length2 : 0.0f;
    const float kx = abx * inverse;
    for (int y = y0; y <= y1; ++y) {
        float* row = &nearest[static_cast<size_t>(y) * static_cast<size_t>(width)];
        const float py = static_cast<float>(y) + 0.5f - ay;
        const float along = py * aby * inverse;
        // Branch-free so that several pixels run at once.
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f - ax;
            float t = px * kx + along;
            t = t < 0.0f ? 0.0f : t;
            t = t > 1.0f ? 1.0f : t;
            const float dx = px - t * abx;
            const float dy = py - t * aby;
            const float d2 = dx * dx + dy * dy;
            const float old = row[x];
            row[x] = d2 < old ? d2 : old;
        }
    }
}

}  // namespace

void DistanceField::Compute(const std::vector<EdgeSegment>& outline, int width, int height,
                            float edgeValue, float perPixel, std::vector<uint8_t>& out) {
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    if (width <= 0 || height <= 0 || perPixel <= 0.0f) {
        return;
    }
    // Farther than this every byte is 0 or 255 whatever the exact distance.
    const float reach = std::max(edgeValue, 255.0f - edgeValue) / perPixel;
    std::vector<float> nearest(out.size(), reach * reach);
    for (const EdgeSegment& s : outline) {
        NearestToSegment(s, reach, width, height, nearest);
    }

    // Inside or out by the winding of a ray to the left of each pixel centre; an edge counts
    // for the rows whose centre lies in [lower end, upper end) so shared ends count once.
    struct Crossing {
        float x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int y = 0; y < height; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (const EdgeSegment& s : outline) {
            const bool down = s.a.y <= cy && cy < s.b.y;
            const bool up = s.b.y <= cy && cy < s.a.y;
            if (down || up) {
                const float t = (cy - s.a.y) / (s.b.y - s.a.y);
                crossings.push_back({s.a.x + t * (s.b.x - s.a.x), down ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        size_t next = 0;
        int winding = 0;
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            while (next < crossings.size() && crossings[next].x < cx) {
                winding += crossings[next++].direction;
            }
            const float distance = std::sqrt(nearest[rowStart + static_cast<size_t>(x)]);
            const float value = edgeValue + perPixel * (winding != 0 ? distance : -distance);
            out[rowStart + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
    }
}

}  // namespace eng
