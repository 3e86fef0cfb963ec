// The browser platform's logic that needs no browser: page pointer events into Input, the
// canvas layout and its pixel ratio.
#include "engine/input/Input.hpp"
#include "engine/platform/PageLayout.hpp"
#include "engine/platform/TouchTranslator.hpp"

#include <gtest/gtest.h>

namespace {

using eng::TouchPhase;

class PagePointer : public ::testing::Test {
protected:
    PagePointer() {
        // A 390 x 844 CSS canvas drawn at twice the pixels.
        pointer.SetSizes({390.0f, 844.0f}, {780, 1688});
    }
    const eng::Touch* Finger(int id) {
        for (const eng::Touch& t : input.Touches()) {
            if (t.fingerId == id) {
                return &t;
            }
        }
        return nullptr;
    }
    eng::Input input;
    eng::TouchTranslator pointer{input};
};

TEST_F(PagePointer, TouchesTakeTheLowestFreeIdsInDrawablePixelsFromTheBottomLeft) {
    pointer.TouchStart(17, {100.0f, 44.0f});
    pointer.TouchStart(4, {300.0f, 800.0f});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->position, glm::vec2(200.0f, 1600.0f));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(1)->position, glm::vec2(600.0f, 88.0f));
    // The first finger also drives the mouse, as on a phone; the second does not.
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(200.0f, 1600.0f));

    pointer.TouchMove(4, {310.0f, 800.0f});
    pointer.TouchEnd(17, {100.0f, 44.0f});
    input.BeginFrame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(1)->deltaPosition, glm::vec2(20.0f, 0.0f));
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    // A new finger takes the freed id 0; an unknown identifier's moves and ends are ignored.
    pointer.TouchStart(99, {10.0f, 10.0f});
    pointer.TouchMove(55, {1.0f, 1.0f});
    pointer.TouchEnd(56, {1.0f, 1.0f});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(pointer.ActiveTouchCount(), 2);
}

TEST_F(PagePointer, ATapWithinOneFrameIsAPressThenARelease) {
    pointer.TouchStart(3, {195.0f, 422.0f});
    pointer.TouchEnd(3, {195.0f, 422.0f});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(PagePointer, TheMouseIsFingerZeroAndItsOtherButtonsAreButtonsOnly) {
    pointer.MouseDown(0, {195.0f, 0.0f});
    pointer.MouseMove({200.0f, 10.0f});
    pointer.MouseDown(2, {200.0f, 10.0f});  // right button: the game's button 1
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(400.0f, 1668.0f));
    EXPECT_TRUE(input.GetMouseButton(1));
    // A touch while the mouse holds finger 0 takes id 1.
    pointer.TouchStart(8, {50.0f, 50.0f});
    input.BeginFrame();
    EXPECT_NE(Finger(1), nullptr);
    pointer.MouseUp(0, {200.0f, 10.0f});
    pointer.MouseUp(2, {200.0f, 10.0f});
    input.BeginFrame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetMouseButton(1));
    // Moves without a held button only move the pointer.
    input.BeginFrame();
    pointer.MouseMove({0.0f, 844.0f});
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(Finger(0), nullptr);
}

TEST_F(PagePointer, TheWheelIsAPinchInNotches) {
    pointer.Wheel(-100.0f, false);  // away from the user: zoom in, as the desktop wheel
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.MouseScroll(), 1.0f);
    pointer.Wheel(50.0f, false);
    pointer.Wheel(10.0f, true);  // a trackpad pinch's small steps count more
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.MouseScroll(), -1.5f);
}

TEST_F(PagePointer, ForgetDropsHeldFingersSoTheirLateEventsAreIgnored) {
    pointer.TouchStart(1, {10.0f, 10.0f});
    pointer.MouseDown(0, {10.0f, 10.0f});
    input.BeginFrame();
    pointer.Forget();
    input.Clear();
    EXPECT_EQ(pointer.ActiveTouchCount(), 0);
    pointer.TouchMove(1, {20.0f, 20.0f});
    pointer.TouchEnd(1, {20.0f, 20.0f});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(PageLayout, FillsAPhoneEitherWayAndLetterboxesAnUltraWidePage) {
    struct Case {
        glm::vec2 page;
        glm::vec2 offset;
        glm::vec2 size;
    };
    const Case cases[] = {
        {{390.0f, 844.0f}, {0.0f, 0.0f}, {390.0f, 844.0f}},        // a phone held upright
        {{1920.0f, 1080.0f}, {0.0f, 0.0f}, {1920.0f, 1080.0f}},    // a desktop window
        {{844.0f, 390.0f}, {0.0f, 0.0f}, {844.0f, 390.0f}},        // a phone on its side
        {{3000.0f, 1000.0f}, {300.0f, 0.0f}, {2400.0f, 1000.0f}},  // wider than any phone
        {{540.5f, 960.9f}, {0.0f, 0.0f}, {540.0f, 960.0f}},        // whole pixels
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}},                // never empty
    };
    for (const Case& c : cases) {
        eng::PageLayout layout = eng::PageLayout::Fit(c.page);
        EXPECT_EQ(layout.offset, c.offset) << c.page.x << "x" << c.page.y;
        EXPECT_EQ(layout.size, c.size) << c.page.x << "x" << c.page.y;
    }
}

void Frames(eng::PixelRatioGovernor& governor, int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        governor.FrameInterval(seconds);
    }
}

TEST(PixelRatioGovernor, CapsTheDeviceRatioAtTwo) {
    eng::PixelRatioGovernor governor;
    EXPECT_FLOAT_EQ(governor.Ratio(3.0f), 2.0f);
    EXPECT_FLOAT_EQ(governor.Ratio(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(governor.Ratio(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(governor.Ratio(0.0f), 1.0f);  // a browser that says nothing
}

TEST(PixelRatioGovernor, StepsDownOnSlowFramesAndBackUpAfterQuickOnes) {
    eng::PixelRatioGovernor governor;
    Frames(governor, 29, 0.050);
    EXPECT_FLOAT_EQ(governor.Ratio(3.0f), 2.0f);  // not before a whole window
    Frames(governor, 1, 0.050);
    EXPECT_FLOAT_EQ(governor.Ratio(3.0f), 1.75f);
    Frames(governor, 30, 0.050);
    EXPECT_FLOAT_EQ(governor.Ratio(3.0f), 1.5f);
    // Never below one CSS pixel a pixel.
    Frames(governor, 30 * 10, 0.050);
    EXPECT_FLOAT_EQ(governor.Ratio(3.0f), 1.0f);
    // Quick for about ten seconds: up a step. A raise that was slow again waits twice as long
    // before the next one.
    eng::PixelRatioGovernor quick;
    Frames(quick, 30 * 2, 0.050);
    Frames(quick, 30 * 20, 1.0 / 60.0);
    EXPECT_EQ(quick.StepsDown(), 1);
    Frames(quick, 30, 0.050);
    EXPECT_EQ(quick.StepsDown(), 2);
    Frames(quick, 30 * 39, 1.0 / 60.0);
    EXPECT_EQ(quick.StepsDown(), 2);
    Frames(quick, 30, 1.0 / 60.0);
    EXPECT_EQ(quick.StepsDown(), 1);
    // One slow frame in a quick window is not the median.
    eng::PixelRatioGovernor steady;
    for (int i = 0; i < 30 * 4; ++i) {
        steady.FrameInterval(i % 10 == 0 ? 0.2 : 1.0 / 60.0);
    }
    EXPECT_EQ(steady.StepsDown(), 0);
}

}  // namespace
