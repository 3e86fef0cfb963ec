/*
 * Plain arithmetic on two corners, whose order is not enforced: intersecting rectangles that lie
 * apart leaves max below min, which IsEmpty reports.
 */
#pragma once
#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <limits>

namespace eng {

// An axis-aligned rectangle by its lower-left and upper-right corners.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static Rect FromPositionSize(glm::vec2 position, glm::vec2 size) {
        return {position, position + size};
    }
    // A rectangle that contains everything (no clipping).
    static Rect Everything() {
        float big = std::numeric_limits<float>::max();
        // Suits Contains and Intersect; Size, Width and Height overflow to infinity here.
        return {{-big, -big}, {big, big}};
    }

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(glm::vec2 p) const {
        // Edges count as inside, so a zero-size rectangle contains its one point although IsEmpty
        // is true.
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    Rect Intersect(const Rect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
};

}  // namespace eng
