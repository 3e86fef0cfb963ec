/*
 * Checks how a view point is held to a set of convex areas and a limiting box. Yard builds two
 * areas, and the table runs Keep on points inside, outside and cut off by the box. When no area
 * reaches into the box, or there are no areas, the point comes back unchanged.
 */
#include "game/camera/ViewFocus.hpp"

#include <gtest/gtest.h>

namespace {

// A diamond (a square turned 45 degrees) of half-diagonal 10 about the origin, as a turned
// camera sees a rectangle of ground, beside a unit square at (20, 0).
qf::ViewFocus Yard() {
    qf::ViewFocus focus;
    focus.Add({{0.0f, -10.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}, {-10.0f, 0.0f}});
    // The corners run in the opposite turning direction to the diamond's, so Keep has to work with
    // both.
    focus.Add({{19.0f, -1.0f}, {19.0f, 1.0f}, {21.0f, 1.0f}, {21.0f, -1.0f}});  // the other way
    return focus;
}

TEST(ViewFocus, APointOffTheAreasGoesToTheNearestPointOnThemWithinTheBox) {
    struct Case {
        const char* name;
        glm::vec2 point;
        glm::vec2 lo, hi;
        glm::vec2 kept;
    };
    const glm::vec2 wide{-100.0f, -100.0f};
    const glm::vec2 far{100.0f, 100.0f};
    const Case cases[] = {
        {"inside stays", {3.0f, 4.0f}, wide, far, {3.0f, 4.0f}},
        {"past a corner", {0.0f, 30.0f}, wide, far, {0.0f, 10.0f}},
        {"past an edge", {10.0f, 10.0f}, wide, far, {5.0f, 5.0f}},
        {"nearer the other area", {25.0f, 0.0f}, wide, far, {21.0f, 0.0f}},
        {"the box cuts the corner off", {0.0f, 30.0f}, wide, {100.0f, 6.0f}, {0.0f, 6.0f}},
        {"inside, but outside the box", {0.0f, 8.0f}, wide, {100.0f, 6.0f}, {0.0f, 6.0f}},
        {"no area in the box", {50.0f, 50.0f}, {40.0f, 40.0f}, far, {50.0f, 50.0f}},
    };
    const qf::ViewFocus focus = Yard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The diamond is |x| + |y| <= 10, so (10, 10) lands on its edge at (5, 5). From (25, 0)
        // the square is 4 away and the diamond 15, so the square wins.
        const glm::vec2 kept = focus.Keep(c.point, c.lo, c.hi);
        EXPECT_NEAR(kept.x, c.kept.x, 1e-4f);
        EXPECT_NEAR(kept.y, c.kept.y, 1e-4f);
    }
}

TEST(ViewFocus, WithoutAreasNothingIsKept) {
    const qf::ViewFocus focus;
    EXPECT_TRUE(focus.Empty());
    // The point lies outside the box as well, yet it isn't clamped to it.
    const glm::vec2 kept = focus.Keep({7.0f, -3.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(kept.x, 7.0f);
    EXPECT_FLOAT_EQ(kept.y, -3.0f);
}

}  // namespace
