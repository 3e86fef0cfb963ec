/*
 * Checks how frame time turns into fixed steps and scaled delta times, and that random ranges
 * respect their bounds and repeat for equal seeds.
 */
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Loop, FrameRunsWholeFixedStepsAndCapsCatchUp) {
    eng::Engine engine;
    EXPECT_EQ(engine.Frame(1.0 / 60.0), 1);
    // Half a step runs nothing but is carried over, so the next half completes one.
    EXPECT_EQ(engine.Frame(0.5 / 60.0), 0);
    EXPECT_EQ(engine.Frame(0.5 / 60.0), 1);
    // A 2 s stall runs at most the catch-up cap, then drops the rest.
    EXPECT_EQ(engine.Frame(2.0), engine.time.maxCatchUpSteps);
    EXPECT_LE(engine.Frame(0.0), 1);
    engine.time.timeScale = 2.0f;
    engine.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(engine.time.deltaTime, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine.time.unscaledDeltaTime, 1.0f / 60.0f);
}

TEST(RandomTest, RangesKeepTheirEndsAndReplayFromASeed) {
    eng::Random a(42);
    eng::Random b(42);
    bool sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = a.Range(0, 3);
        ASSERT_EQ(v, b.Range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // Integer ranges exclude the upper end, so 2 is the highest value and has to turn up;
        // float ranges may return theirs.
        sawHigh = sawHigh || v == 2;
        float f = a.Range(1.5f, 2.5f);
        ASSERT_EQ(f, b.Range(1.5f, 2.5f));
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
