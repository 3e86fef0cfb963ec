#pragma once
#include <glm/vec2.hpp>

#include <vector>

namespace qf {

// Where the middle of the view may go, as convex areas in the camera frame's plane: the yard's
// ground and the water its ships use. A pan that would carry the middle off them stops at their
// edge, so some of the yard stays on screen at every limit.
class ViewFocus {
public:
    // A convex polygon, its corners in order (either way round).
    using Area = std::vector<glm::vec2>;

    void Add(Area area);
    bool Empty() const { return areas.empty(); }
    const std::vector<Area>& Areas() const { return areas; }

    // The nearest point to `point` that lies on an area and inside the box [lo, hi] (the point
    // itself when it does); the point unchanged when no area reaches into the box.
    glm::vec2 Keep(glm::vec2 point, glm::vec2 lo, glm::vec2 hi) const;

    // The part of a convex area inside the box [lo, hi] (empty when none).
    static Area Clip(const Area& area, glm::vec2 lo, glm::vec2 hi);
    static bool Contains(const Area& area, glm::vec2 point);
    // The nearest point of the area's outline.
    static glm::vec2 NearestOnEdge(const Area& area, glm::vec2 point);

private:
    std::vector<Area> areas;
};

}  // namespace qf
