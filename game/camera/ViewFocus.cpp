/*
 * Keeps a point within a set of convex areas, as far as a given rectangle lets it. Keep cuts each
 * area to the rectangle first, then returns the point itself if one of the pieces holds it, else
 * the closest point on their edges. Cutting before measuring matters: the nearest point of a whole
 * area could lie outside the rectangle.
 */
#include "game/camera/ViewFocus.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace qf {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of the polygon where side(point) >= 0; side is linear along each edge.
template <class Side>
ViewFocus::Area ClipBy(const ViewFocus::Area& in, Side side) {
    ViewFocus::Area out;
    for (size_t i = 0; i < in.size(); ++i) {
        const glm::vec2 a = in[i];
        const glm::vec2 b = in[(i + 1) % in.size()];
        const float sa = side(a);
        const float sb = side(b);
        if (sa >= 0.0f) {
            out.push_back(a);
        }
        if ((sa >= 0.0f) != (sb >= 0.0f)) {
            // Reached only when the signs differ, so the divisor is not zero. With sa = 3 and sb =
            // -1 the cut lies 3/4 of the way from a to b. A corner exactly on the line may be
            // added twice.
            out.push_back(a + (b - a) * (sa / (sa - sb)));
        }
    }
    return out;
}

glm::vec2 NearestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Repeated corners, which clipping can produce, give a segment of no length.
    if (length2 <= 0.0f) {
        return a;
    }
    const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

}  // namespace

void ViewFocus::Add(Area area) {
    if (area.size() >= 3) {
        areas.push_back(std::move(area));
    }
}

// Each pass works on the last one's result; an area wholly outside ends up empty and passes
// through the remaining cuts as such.
ViewFocus::Area ViewFocus::Clip(const Area& area, glm::vec2 lo, glm::vec2 hi) {
    Area out = area;
    out = ClipBy(out, [lo](glm::vec2 p) { return p.x - lo.x; });
    out = ClipBy(out, [hi](glm::vec2 p) { return hi.x - p.x; });
    out = ClipBy(out, [lo](glm::vec2 p) { return p.y - lo.y; });
    out = ClipBy(out, [hi](glm::vec2 p) { return hi.y - p.y; });
    return out;
}

bool ViewFocus::Contains(const Area& area, glm::vec2 point) {
    if (area.size() < 3) {
        return false;
    }
    glm::vec2 lo = area.front();
    glm::vec2 hi = area.front();
    for (const glm::vec2& corner : area) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    if (point.x < lo.x || point.y < lo.y || point.x > hi.x || point.y > hi.y) {
        return false;  // also what a flattened area would let through
    }
    bool anyLeft = false;
    bool anyRight = false;
    for (size_t i = 0; i < area.size(); ++i) {
        const glm::vec2 a = area[i];
        const glm::vec2 b = area[(i + 1) % area.size()];
        // Inside a convex area the point is on the same side of every edge, whichever way the
        // corners run; the small tolerance counts points on an edge as inside. For corners (0,0),
        // (4,0), (0,4) the point (3,3) gives 12 and then -8, so it is outside.
        const float c = Cross(b - a, point - a);
        anyLeft = anyLeft || c > 1e-5f;
        anyRight = anyRight || c < -1e-5f;
    }
    return !(anyLeft && anyRight);
}

glm::vec2 ViewFocus::NearestOnEdge(const Area& area, glm::vec2 point) {
    glm::vec2 best = area.empty() ? point : area.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < area.size(); ++i) {
        const glm::vec2 q = NearestOnSegment(area[i], area[(i + 1) % area.size()], point);
        const float d = glm::distance(q, point);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

// With no areas, or none reaching into the rectangle, the point comes back unchanged. At equal
// distances the area added first wins.
glm::vec2 ViewFocus::Keep(glm::vec2 point, glm::vec2 lo, glm::vec2 hi) const {
    glm::vec2 best = point;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Area& area : areas) {
        const Area inside = Clip(area, lo, hi);
        if (inside.empty()) {
            continue;
        }
        if (Contains(inside, point)) {
            return point;
        }
        const glm::vec2 q = NearestOnEdge(inside, point);
        const float d = glm::distance(q, point);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

}  // namespace qf
