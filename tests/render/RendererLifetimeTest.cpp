// A renderer's life outside the shared test surface.
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A renderer that never started (no surface could be made, or the run draws nothing) may be
// destroyed where no GL context exists at all. The test runs in a fresh process, where GL has
// never been touched: an attempt to call it there aborts.
TEST(RendererLifetimeTest, RendererThatNeverStartedIsDestroyedWithoutAContext) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            { eng::Renderer renderer; }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
