/*
 * Checks ray distances and box-to-box overlap for boxes that are moved, turned and scaled. Both
 * suites are tables: a row builds its matrices with Place, and the test body turns them into boxes
 * with a local centre of zero and a size of 2, so an unscaled box reaches 1 from its centre along
 * its own axes. The lambda after each table makes the row's name part of the test's name, so names
 * must be unique within a table and hold no spaces.
 */
#include "engine/physics/OrientedBox.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::OrientedBox;
using eng::Ray;

// The product is translate * rotate * scale, so a point is scaled first, then turned, then moved.
// The scale therefore follows the box's own axes and leaves its position alone.
glm::mat4 Place(const glm::vec3& position, float degrees, const glm::vec3& scale,
                const glm::vec3& axis = {0, 1, 0}) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(degrees), axis);
    return glm::scale(m, scale);
}

struct RayCase {
    const char* name;
    glm::mat4 box;
    Ray ray;
    float expected;  // negative: a miss
};

class RayVsBox : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayVsBox, GivesTheWorldDistanceToTheFirstFace) {
    const RayCase& c = GetParam();
    OrientedBox box = OrientedBox::FromLocal(c.box, glm::vec3(0.0f), glm::vec3(2.0f));
    float d = box.Raycast(c.ray);
    if (c.expected < 0.0f) {
        // Any negative distance passes as a miss; the exact value is not pinned.
        EXPECT_LT(d, 0.0f);
    } else {
        EXPECT_NEAR(d, c.expected, 1e-4f);
    }
}

// Half the diagonal of the box's 2 by 2 cross-section, sqrt(1 + 1). Turned 45 degrees at z 10, the
// near edge lies at 10 - 1.414 = 8.586.
const float kDiagonal = 1.41421356f;

// In Scaled the half size is 1 * 3, which gives 10 - 3 = 7. In TurnedCornerMiss the ray at (1, 1)
// lies 1.414 along one of the box's own axes, past its half size of 1. A ray that starts inside
// reports 0, not the distance to the face it leaves by.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayVsBox,
    ::testing::Values(
        RayCase{"Straight", Place({0, 0, 10}, 0, {1, 1, 1}), {{0, 0, 0}, {0, 0, 1}}, 9.0f},
        // The direction's length does not change the distance.
        RayCase{"LongDirection", Place({0, 0, 10}, 0, {1, 1, 1}), {{0, 0, 0}, {0, 0, 5}}, 9.0f},
        RayCase{"Scaled", Place({0, 0, 10}, 0, {1, 1, 3}), {{0, 0, 0}, {0, 0, 1}}, 7.0f},
        // Turned 45 degrees the box shows an edge to the ray.
        RayCase{"TurnedEdgeFirst",
                Place({0, 0, 10}, 45, {1, 1, 1}),
                {{0, 0, 0}, {0, 0, 1}},
                10.0f - kDiagonal},
        // Inside the world bounds of the turned box but outside the box itself.
        RayCase{"TurnedCornerMiss",
                Place({0, 0, 10}, 45, {1, 1, 1}, {0, 0, 1}),
                {{1.0f, 1.0f, 0}, {0, 0, 1}},
                -1.0f},
        RayCase{"Behind", Place({0, 0, -10}, 0, {1, 1, 1}), {{0, 0, 0}, {0, 0, 1}}, -1.0f},
        RayCase{"FromInside", Place({0, 0, 0}, 30, {1, 1, 1}), {{0.2f, 0, 0}, {0, 0, 1}}, 0.0f},
        RayCase{"Parallel", Place({0, 0, 10}, 0, {1, 1, 1}), {{0, 2, 0}, {0, 0, 1}}, -1.0f}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

struct OverlapCase {
    const char* name;
    glm::mat4 a;
    glm::mat4 b;
    bool overlaps;
};

class BoxVsBox : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BoxVsBox, OverlapMatchesTheShapesNotTheirBounds) {
    const OverlapCase& c = GetParam();
    OrientedBox a = OrientedBox::FromLocal(c.a, glm::vec3(0.0f), glm::vec3(2.0f));
    OrientedBox b = OrientedBox::FromLocal(c.b, glm::vec3(0.0f), glm::vec3(2.0f));
    EXPECT_EQ(a.Overlaps(b), c.overlaps);
    // Asked both ways round, since the answer must not depend on which box is the receiver.
    EXPECT_EQ(b.Overlaps(a), c.overlaps);
}

// Faces that just touch count as overlap: centres 2 apart, half sizes 1 + 1. For the turned pairs
// the offset runs along a box axis, so 2.1 on x and z is 2.97 apart (over 2, a miss) and 1.3 is
// 1.84 (a hit). EdgeIntoFace reaches 1 + 1.414 = 2.414, more than 2.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxVsBox,
    ::testing::Values(OverlapCase{"Apart", Place({0, 0, 0}, 0, {1, 1, 1}),
                                  Place({3, 0, 0}, 0, {1, 1, 1}), false},
                      OverlapCase{"Crossing", Place({0, 0, 0}, 0, {1, 1, 1}),
                                  Place({1.5f, 0.5f, 0}, 0, {1, 1, 1}), true},
                      OverlapCase{"Touching", Place({0, 0, 0}, 0, {1, 1, 1}),
                                  Place({2, 0, 0}, 0, {1, 1, 1}), true},
                      OverlapCase{"Contained", Place({0, 0, 0}, 0, {4, 4, 4}),
                                  Place({0.5f, 0, 0}, 0, {1, 1, 1}), true},
                      // Two boxes turned 45 degrees whose world bounds overlap while they do not.
                      OverlapCase{"TurnedCornersApart", Place({0, 0, 0}, 45, {1, 1, 1}),
                                  Place({2.1f, 0, 2.1f}, 45, {1, 1, 1}), false},
                      OverlapCase{"TurnedCornersMeet", Place({0, 0, 0}, 45, {1, 1, 1}),
                                  Place({1.3f, 0, 1.3f}, 45, {1, 1, 1}), true},
                      OverlapCase{"EdgeIntoFace", Place({0, 0, 0}, 0, {1, 1, 1}),
                                  Place({2.3f, 0, 0}, 45, {1, 1, 1}), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

}  // namespace
