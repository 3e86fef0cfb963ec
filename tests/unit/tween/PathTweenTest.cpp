/*
 * Checks measured paths on their own first, then the tweens that carry an object along them. The
 * tween tests step an engine by 1/60 s and compare position, heading and completion frame with
 * values worked out from the path's length. Where a position in mid-path is checked, the ease is
 * set to linear, so that a share of the time is the same share of the distance.
 */
#include "TweenTestSupport.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/tween/SampledPath.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <stdexcept>
#include <vector>

namespace {

using eng::Engine;
using eng::PathType;
using eng::SampledPath;
using tweentest::kStep;
using tweentest::Steps;

// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The legs are 3, 4 and 2 units long, 9 in all, and the last one goes straight up. Changing a
// point shifts the fractions, frames and headings expected below.
const std::vector<glm::vec3> kCorner = {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}, {3, 2, 4}};

TEST(SampledPath, StraightPathLengthIsTheSumOfItsSegmentsAndSpeedIsEven) {
    SampledPath path(kCorner, PathType::Linear, 10);
    EXPECT_FLOAT_EQ(path.Length(), 9.0f);
    ExpectNear(path.PointAt(0.0f), {0, 0, 0});
    // PointAt takes a share of the length, not of the point list: 1/9 is 1 unit along the first
    // leg, 5/9 is the first 3 units plus 2 of the next 4, and 8/9 is 3 + 4 + 1.
    ExpectNear(path.PointAt(1.0f / 9.0f), {1, 0, 0});
    ExpectNear(path.PointAt(5.0f / 9.0f), {3, 0, 2});
    ExpectNear(path.PointAt(8.0f / 9.0f), {3, 1, 4});
    ExpectNear(path.PointAt(1.0f), {3, 2, 4});
    // Half the length is 4.5 units, which lies on the second leg, so the direction is +z.
    ExpectNear(path.DirectionAt(0.5f), {0, 0, 1});
}

TEST(SampledPath, CatmullRomRunsThroughEveryPointAndIsMeasuredOnItsSamples) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    SampledPath coarse(points, PathType::CatmullRom, 1);
    SampledPath fine(points, PathType::CatmullRom, 10);
    EXPECT_FLOAT_EQ(coarse.Length(), 30.0f);  // one sample per segment is the polyline
    // Three segments of 10 samples each plus the starting point make 31, which puts given point i
    // at sample i * 10.
    ASSERT_EQ(fine.SampleCount(), 31u);
    for (size_t i = 0; i < points.size(); ++i) {
        ExpectNear(fine.Sample(i * 10), points[i]);
    }
    float sum = 0.0f;
    for (size_t i = 1; i < fine.SampleCount(); ++i) {
        sum += glm::distance(fine.Sample(i - 1), fine.Sample(i));
    }
    // The length is that of the straight pieces between samples, so it depends on the resolution
    // and is not the exact arc length.
    EXPECT_FLOAT_EQ(fine.Length(), sum);
    EXPECT_GT(fine.Length(), 30.0f);  // the curve bulges out at the corners
}

TEST(SampledPath, RepeatedPointsAndBadResolution) {
    // Only the step from (1, 1, 1) to (4, 5, 1) has any length, sqrt(9 + 16) = 5; the repeated
    // points must add nothing.
    SampledPath path({{1, 1, 1}, {1, 1, 1}, {4, 5, 1}, {4, 5, 1}}, PathType::CatmullRom, 4);
    EXPECT_FLOAT_EQ(path.Length(), 5.0f);
    SampledPath single({{2, 0, 0}}, PathType::Linear, 10);
    EXPECT_EQ(single.Length(), 0.0f);
    ExpectNear(single.PointAt(0.5f), {2, 0, 0});
    // A path without length has no direction, and the answer is the zero vector rather than a NaN
    // from normalizing.
    ExpectNear(single.DirectionAt(0.5f), {0, 0, 0});
    try {
        SampledPath bad(kCorner, PathType::CatmullRom, 0);
        FAIL() << "resolution 0 accepted";
    } catch (const std::invalid_argument& e) {
        // The message must name the refused value, which is why the exception is caught here
        // instead of using EXPECT_THROW.
        EXPECT_NE(std::string(e.what()).find("got 0"), std::string::npos);
    }
}

TEST(PathTween, WalkAtConstantSpeedEndsAfterLengthOverSpeed) {
    Engine engine;
    auto* worker = engine.CreateGameObject("worker");
    worker->transform.SetPosition(kCorner[0]);
    const float speed = 3.0f;
    const float duration = 9.0f / speed;  // the way the game times a walk
    long long completedAt = -1;
    auto walk = engine.tweens.Path(worker->transform, kCorner, duration);
    walk->SetLookAhead(0.0f).SetEase(eng::Ease::Linear).OnComplete([&] {
        completedAt = engine.time.frameCount;
    });
    Steps(engine, 20);  // 1/3 s: 1 unit along the first leg, facing +x
    ExpectNear(worker->transform.Position(), {1, 0, 0});
    ExpectNear(worker->transform.Forward(), {1, 0, 0});
    EXPECT_FLOAT_EQ(walk->Path().Length(), 9.0f);  // the start point is not counted twice
    Steps(engine, 60);  // 4/3 s: round the corner, 1 unit along the second leg
    ExpectNear(worker->transform.Position(), {3, 0, 1});
    ExpectNear(worker->transform.Forward(), {0, 0, 1});
    // This runs to frame 280, well past the end at 3 s * 60 = 180, so a late completion would show
    // up as a wrong frame.
    Steps(engine, 200);
    EXPECT_EQ(completedAt, 180);
    ExpectNear(worker->transform.Position(), kCorner.back());
    ExpectNear(worker->transform.Forward(), {0, 0, 1});  // the vertical last leg keeps the heading
}

TEST(PathTween, StartsWhereTheObjectStandsWhenTheTweenStarts) {
    Engine engine;
    auto* ship = engine.CreateGameObject("ship");
    ship->transform.SetPosition({-5, 0, 0});
    auto sail = engine.tweens.Path(ship->transform, {{0, 0, 0}, {10, 0, 0}}, 1.5f);
    sail->SetDelay(0.5f).SetEase(eng::Ease::Linear);
    Steps(engine, 10);
    ship->transform.SetPosition({-20, 0, 0});  // moved during the delay
    // The delay takes 30 of the 31 frames stepped so far, leaving exactly one frame of movement.
    Steps(engine, 21);
    // The path is measured from (-20, 0, 0), giving 20 + 10 units. Over 1.5 s, or 90 frames, that
    // is 30/90 of a unit in the one frame moved.
    EXPECT_FLOAT_EQ(sail->Path().Length(), 30.0f);
    ExpectNear(ship->transform.Position(), {-20.0f + 30.0f / 90.0f, 0, 0});
}

TEST(PathTween, LookAheadFacesAPointFurtherOnThePath) {
    Engine engine;
    auto* ship = engine.CreateGameObject("ship");
    const std::vector<glm::vec3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    auto sail = engine.tweens.Path(ship->transform, points, 2.0f);
    sail->SetLookAhead(0.25f).SetEase(eng::Ease::Linear);
    Steps(engine, 60);  // halfway, on the corner; the look point is 5 units on, at (10, 0, 5)
    ExpectNear(ship->transform.Position(), {10, 0, 0});
    ExpectNear(ship->transform.Forward(), {0, 0, 1});
    // Ended first so that two tweens do not write the same transform.
    sail->Kill();
    // With a single point given, the start comes from the ship's place at (10, 0, 0), and the path
    // runs 10 units towards -x.
    auto back = engine.tweens.Path(ship->transform, {{0, 0, 0}}, 1.0f);
    back->SetLookAhead(0.5f);
    engine.Step(kStep);
    engine.Step(kStep);
    ExpectNear(ship->transform.Forward(), glm::normalize(glm::vec3(-10, 0, 0)));
}

TEST(PathTween, CurvedPathEndsOnItsLastPoint) {
    Engine engine;
    auto* investor = engine.CreateGameObject("investor");
    const std::vector<glm::vec3> points = {{0, 0, 0}, {10, 5, 0}, {20, 0, 10}, {30, 5, 0}};
    investor->transform.SetPosition(points[0]);
    long long completedAt = -1;
    auto flight = engine.tweens.Path(investor->transform, points, 15.0f, PathType::CatmullRom, 10);
    flight->SetEase(eng::Ease::Linear).OnComplete([&] { completedAt = engine.time.frameCount; });
    Steps(engine, 450);  // halfway in time is halfway along the curve
    const SampledPath& path = flight->Path();
    ExpectNear(investor->transform.Position(), path.PointAt(0.5f), 1e-3f);
    Steps(engine, 460);
    EXPECT_EQ(completedAt, 900);
    ExpectNear(investor->transform.Position(), points.back());
}

TEST(PathTween, BadResolutionIsRefusedWhenMade) {
    Engine engine;
    auto* o = engine.CreateGameObject("o");
    // No step is run, so the exception has to come from the Path call itself and not from the
    // tween's first frame.
    EXPECT_THROW(engine.tweens.Path(o->transform, kCorner, 1.0f, PathType::CatmullRom, 0),
                 std::invalid_argument);
}

}  // namespace
