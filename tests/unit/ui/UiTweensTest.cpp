/*
 * Runs UI tweens on a headless engine by stepping simulated time, and checks values midway, at the
 * end, after a kill and after the target is destroyed. Each tween is started through the engine's
 * tween manager and writes to its component as frames advance, so nothing changes until the test
 * steps. Steps that check an end value run slightly past the duration.
 */
#include "engine/scene/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "tests/unit/ui/UiFixture.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Ease;
using eng::UiTweens;
using eng::test::UiFixture;

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, FillColourAndZoomReachTheirEndsOnTime) {
    eng::Image* bar = Panel("LoadingBar", {0, 0}, {800, 40});
    bar->fillMethod = eng::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    eng::GameObject* camObject = engine->CreateGameObject("Camera");
    auto* camera = camObject->AddComponent<eng::Camera>();
    camera->orthographicSize = 45.0f;

    UiTweens::FillAmount(engine->tweens, *bar, 1.0f, 3.0f)->SetEase(Ease::Linear);
    UiTweens::Color(engine->tweens, *bar, glm::vec4(1, 1, 1, 0), 1.0f)->SetEase(Ease::Linear);
    UiTweens::OrthographicSize(engine->tweens, *camera, 35.0f, 1.0f)->SetEase(Ease::Linear);

    StepSeconds(0.5);
    // Halfway through one second, alpha is 0.5 and the camera is midway from 45 to 35. Both
    // tolerances amount to 0.02 seconds of progress.
    EXPECT_NEAR(bar->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(camera->orthographicSize, 40.0f, 0.2f);
    StepSeconds(1.0);
    EXPECT_EQ(bar->color, glm::vec4(1, 1, 1, 0));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 35.0f);
    // At 1.5 of 3 seconds the fill is half done, while the two shorter tweens have finished and
    // hold their end values.
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.01f);
    StepSeconds(1.6);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
}

TEST_F(UiTweensTest, ATextTweenEndsOnItsTextAndKillingTheLabelsTweensStopsIt) {
    eng::Image* frame = Panel("Coming", {0, -100}, {400, 80});
    auto* label = frame->gameObject->AddComponent<eng::Text>("");
    UiTweens::Text(engine->tweens, *label, "Coming soon", 1.0f);
    StepSeconds(1.1);
    EXPECT_EQ(label->text, "Coming soon");

    // Stopping the label's tweens freezes a fade half-way, as a restarted message needs.
    UiTweens::Fade(engine->tweens, *label, 0.0f, 1.0f)->SetEase(Ease::Linear);
    StepSeconds(0.5);
    // Tweens are looked up by game object, not by the text component they write to. The count
    // shows that the kill found something to stop.
    EXPECT_GT(engine->tweens.Kill(*label->gameObject), 0);
    float frozen = label->color.a;
    StepSeconds(1.0);
    EXPECT_EQ(label->color.a, frozen);
}

TEST_F(UiTweensTest, ATweenDiesWithItsImage) {
    eng::Image* bar = Panel("Bar", {0, 0}, {100, 10});
    // The two-second duration keeps the tween running when the image is destroyed, so it cannot be
    // inactive merely because it finished.
    auto tween = UiTweens::FillAmount(engine->tweens, *bar, 0.0f, 2.0f);
    StepFrames(2);
    engine->Destroy(bar->gameObject);
    StepFrames(2);  // the next write would touch freed memory under the sanitizer
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(UiTweensTest, AnchoredPositionTweens) {
    auto* rect = Panel("Toast", {0, 0}, {100, 10})->Rect();
    UiTweens::AnchoredPosition(engine->tweens, *rect, {0, 300}, 1.0f);
    // No ease is set, so just the end position is checked, which does not depend on the curve.
    StepSeconds(1.05);
    EXPECT_NEAR(rect->AnchoredPosition().y, 300.0f, 1e-3f);
}

}  // namespace
