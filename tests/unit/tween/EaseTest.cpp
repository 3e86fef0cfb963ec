/*
 * Checks the easing curves against known points, their limits and their direction, then runs
 * tweens through the engine to confirm which ease applies by default and after SetEase.
 */
#include "TweenTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Ease;
using eng::Easing;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, CurveValues) {
    // InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625, and 0.75 mirrors it as 1 - 0.015625 =
    // 0.984375.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::Linear, 0.8f, 0.8f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutSine, 0.5f, 0.5f},        {Ease::InOutSine, 0.75f, 0.85355339f},
        {Ease::InSine, 0.5f, 0.29289322f},    {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutQuint, 0.5f, 0.96875f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6f);
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutTurningBack) {
    // Walks the enum by number up to InOutSine; an ease with a higher value is not covered until
    // this bound is raised.
    for (int e = 0; e <= static_cast<int>(Ease::InOutSine); ++e) {
        const auto ease = static_cast<Ease>(e);
        SCOPED_TRACE(e);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 must be held at the nearer end, not extrapolated.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            float v = Easing::Evaluate(ease, static_cast<float>(i) / 100.0f);
            // Equal neighbours are allowed; only a step backwards fails.
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

TEST(Ease, TweensEaseOutQuadUnlessToldAndSequencesLinearly) {
    eng::Engine engine;
    float eased = 0.0f;
    float linear = 0.0f;
    auto a =
        engine.tweens.To<float>([&] { return eased; }, [&](float v) { eased = v; }, 1.0f, 1.0f);
    auto b =
        engine.tweens.To<float>([&] { return linear; }, [&](float v) { linear = v; }, 1.0f, 1.0f);
    // Changing the ease after creation but before the first step must affect the whole run.
    b->SetEase(Ease::InOutSine);
    EXPECT_EQ(a->GetEase(), Ease::OutQuad);
    EXPECT_EQ(engine.tweens.CreateSequence()->GetEase(), Ease::Linear);
    tweentest::Steps(engine, 30);
    // Both values belong to the halfway point: OutQuad gives 1 - 0.5^2 = 0.75, while InOutSine
    // gives 0.5.
    EXPECT_NEAR(eased, 0.75f, 1e-4f);
    EXPECT_NEAR(linear, 0.5f, 1e-4f);
}

}  // namespace
