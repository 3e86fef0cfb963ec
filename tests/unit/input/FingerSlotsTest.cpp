// The finger ids every platform backend gives its touches and mouse.
#include "engine/input/FingerSlots.hpp"
#include "engine/input/Input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class Fingers : public ::testing::Test {
protected:
    // The engine finger ids on the glass after this frame's events, in id order.
    std::vector<int> Held() {
        input.BeginFrame();
        std::vector<int> ids;
        for (const eng::Touch& t : input.Touches()) {
            if (t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled) {
                ids.push_back(t.fingerId);
            }
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    eng::Input input;
    eng::FingerSlots slots{input};
};

TEST_F(Fingers, ALiftedIdIsReusedByTheNextTouchAndAReDownKeepsItsId) {
    slots.TouchDown(900, {1.0f, 1.0f});
    slots.TouchDown(-5, {2.0f, 2.0f});  // platforms' identifiers are any 64-bit value
    slots.TouchDown(1LL << 40, {3.0f, 3.0f});
    EXPECT_EQ(Held(), (std::vector<int>{0, 1, 2}));
    slots.TouchUp(-5, {2.0f, 2.0f});
    EXPECT_EQ(slots.ActiveTouchCount(), 2);
    EXPECT_EQ(Held(), (std::vector<int>{0, 2}));
    slots.TouchDown(7, {4.0f, 4.0f});
    slots.TouchDown(900, {1.0f, 1.0f});  // already down: still id 0, no new id taken
    EXPECT_EQ(slots.ActiveTouchCount(), 3);
    EXPECT_EQ(Held(), (std::vector<int>{0, 1, 2}));
    slots.TouchMove(7, {9.0f, 4.0f});
    input.BeginFrame();
    for (const eng::Touch& t : input.Touches()) {
        EXPECT_EQ(t.phase == eng::TouchPhase::Moved, t.fingerId == 1) << t.fingerId;
    }
}

TEST_F(Fingers, TouchesBeyondTheLimitAndUnknownIdentifiersAreIgnored) {
    for (int i = 0; i < eng::FingerSlots::kMaxFingers + 2; ++i) {
        slots.TouchDown(100 + i, {1.0f, 1.0f});
    }
    EXPECT_EQ(slots.ActiveTouchCount(), eng::FingerSlots::kMaxFingers);
    EXPECT_EQ(static_cast<int>(Held().size()), eng::FingerSlots::kMaxFingers);
    // The two beyond the limit, and one never seen, neither move nor lift anything.
    for (long long id : {110LL, 111LL, 5LL}) {
        slots.TouchMove(id, {2.0f, 2.0f});
        slots.TouchUp(id, {2.0f, 2.0f});
    }
    EXPECT_EQ(slots.ActiveTouchCount(), eng::FingerSlots::kMaxFingers);
    input.BeginFrame();
    for (const eng::Touch& t : input.Touches()) {
        EXPECT_EQ(t.phase, eng::TouchPhase::Stationary) << t.fingerId;
    }
    // Once one lifts, the next touch takes its id.
    slots.TouchUp(104, {1.0f, 1.0f});
    slots.TouchDown(200, {1.0f, 1.0f});
    EXPECT_EQ(slots.ActiveTouchCount(), eng::FingerSlots::kMaxFingers);
}

TEST_F(Fingers, TheHeldMouseIsFingerZeroAndTheFirstTouchIsTheMouse) {
    slots.MouseButton(0, true, {5.0f, 5.0f});
    slots.TouchDown(1, {6.0f, 6.0f});  // id 0 is the mouse's while held
    EXPECT_EQ(Held(), (std::vector<int>{0, 1}));
    EXPECT_EQ(slots.ActiveTouchCount(), 1);
    slots.MouseButton(0, false, {5.0f, 5.0f});
    slots.TouchUp(1, {6.0f, 6.0f});
    EXPECT_TRUE(Held().empty());
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    // The first touch drives the mouse; a second does not, and the mouse waits for id 0.
    slots.TouchDown(8, {10.0f, 20.0f});
    slots.TouchDown(9, {30.0f, 40.0f});
    slots.MouseButton(0, true, {1.0f, 1.0f});
    slots.MouseButton(1, true, {1.0f, 1.0f});  // other buttons are buttons only
    EXPECT_EQ(Held(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(input.GetMouseButton(1));
    slots.TouchMove(9, {31.0f, 40.0f});
    slots.TouchMove(8, {11.0f, 20.0f});
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(11.0f, 20.0f));
    slots.TouchUp(9, {31.0f, 40.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
    slots.TouchUp(8, {11.0f, 20.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(Fingers, ForgottenTouchesAndMouseIgnoreTheirLateEvents) {
    slots.TouchDown(3, {1.0f, 1.0f});
    slots.TouchDown(4, {1.0f, 1.0f});
    EXPECT_EQ(slots.ActiveTouchCount(), 2);
    slots.Forget();
    input.Clear();
    EXPECT_EQ(slots.ActiveTouchCount(), 0);
    slots.TouchMove(3, {2.0f, 2.0f});
    slots.TouchUp(4, {2.0f, 2.0f});
    slots.MouseMove({2.0f, 2.0f});
    slots.MouseButton(0, false, {2.0f, 2.0f});
    EXPECT_TRUE(Held().empty());
    EXPECT_TRUE(input.Touches().empty());
    // Forgetting nothing held is harmless, and ids start from 0 again.
    slots.Forget();
    slots.TouchDown(4, {1.0f, 1.0f});
    EXPECT_EQ(Held(), (std::vector<int>{0}));
}

}  // namespace
