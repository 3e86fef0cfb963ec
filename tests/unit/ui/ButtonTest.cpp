#include "engine/ui/Button.hpp"
#include "tests/unit/ui/UiFixture.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Button;
using eng::test::UiFixture;

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        image = Panel("Upgrade", {0, -400}, {300, 120});
        button = image->gameObject->AddComponent<Button>();
        button->onDown.AddListener([this] { ++downs; });
        button->onClick.AddListener([this] { ++clicks; });
        StepFrames(1);
    }

    glm::vec2 Centre() const { return FromCentre({0, -400}); }
    glm::vec2 Outside() const { return FromCentre({0, 400}); }

    eng::Image* image = nullptr;
    Button* button = nullptr;
    int downs = 0;
    int clicks = 0;
};

TEST_F(ButtonTest, ATapClicksOnceAndTintsWhileHeld) {
    Press(Centre());
    StepFrames(1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->DrawColor(), button->pressedColor);
    Release(Centre());
    StepFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->DrawColor(), button->normalColor);
}

TEST_F(ButtonTest, AClickNeedsPressAndReleaseOnTheButton) {
    Drag(Centre(), Outside(), 4);  // slid off before lifting
    Drag(Outside(), Centre(), 4);  // slid on from elsewhere
    EXPECT_EQ(clicks, 0);
    // Wandering off and coming back before the release is still a click.
    Press(Centre());
    StepFrames(1);
    Move(Outside());
    StepFrames(1);
    Move(Centre());
    StepFrames(1);
    Release(Centre());
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADisabledHiddenOrCoveredButtonDoesNotClick) {
    button->interactable = false;
    Tap(Centre());
    EXPECT_EQ(image->DrawColor(), button->disabledColor);

    button->interactable = true;
    image->gameObject->SetActive(false);
    Tap(Centre());

    image->gameObject->SetActive(true);
    auto* cover = Panel("Mask", {0, 0}, {1080, 1920});
    cover->color.a = 0.0f;  // an invisible input blocker still takes the press
    Tap(Centre());
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, 0);

    cover->gameObject->SetActive(false);
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AMouseAloneClicksAndALostPointerDoesNot) {
    // A platform that reports only the mouse, clicking within one frame.
    engine->input.MouseMove(Centre());
    engine->input.MouseButton(0, true);
    engine->input.MouseButton(0, false);
    StepFrames(2);
    EXPECT_EQ(clicks, 1);

    // Input dropped while held (the window lost its surface): the press ends without a click.
    Press(Centre());
    StepFrames(1);
    engine->input.Clear();
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, APressOnAChildLabelClicksTheButtonAndAHandlerMayHideIt) {
    auto* label = Panel("Label", {0, 0}, {100, 50}, image->transform);
    (void)label;
    button->onClick.AddListener([this] { image->gameObject->SetActive(false); });
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(image->gameObject->ActiveSelf());
}

// A double tap: the first tap's click hides its button and shows another in its place.
TEST_F(ButtonTest, TheSecondTapOfADoubleTapIsNotGivenToWhatTookTheClickedButtonsPlace) {
    eng::Image* other = Panel("Watch", {0, -400}, {300, 120});
    auto* watch = other->gameObject->AddComponent<Button>();
    int watched = 0;
    watch->onClick.AddListener([&watched] { ++watched; });
    other->gameObject->SetActive(false);
    button->onClick.AddListener([this, other] {
        image->gameObject->SetActive(false);
        other->gameObject->SetActive(true);
    });
    Tap(Centre());
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(watched, 0);
    StepSeconds(0.3);
    Tap(Centre());
    EXPECT_EQ(watched, 1);
}

TEST_F(ButtonTest, QuickTapsOnOneButtonEachClick) {
    for (int i = 0; i < 5; ++i) {
        Tap(Centre());
    }
    EXPECT_EQ(clicks, 5);
}

}  // namespace
