// The demo yard the screenshots draw, and (with a GL context) the screenshots themselves.
#include "content/demo/DemoScenes.hpp"
#include "content/demo/DemoTapCounter.hpp"
#include "content/demo/DemoWalker.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

namespace {

class DemoYardTest : public eng::test::HeadlessFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterDemoScenes(fresh); }

    eng::Text* ButtonLabel() const {
        eng::GameObject* button = engine->Find("TapButton");
        return button ? button->GetComponentInChildren<eng::Text>() : nullptr;
    }
};

TEST_F(DemoYardTest, TheButtonAnswersATapByChangingItsLabel) {
    LoadScene(0);
    StepFrames(2);
    ASSERT_NE(ButtonLabel(), nullptr);
    EXPECT_EQ(ButtonLabel()->text, "Tap me");

    // The button sits at the bottom centre of the 1080 x 1920 screen, 140 units up.
    Tap({540.0f, 225.0f});
    EXPECT_EQ(ButtonLabel()->text, "Tapped 1x");
    Tap({540.0f, 225.0f});
    EXPECT_EQ(ButtonLabel()->text, "Tapped 2x");
    // A tap elsewhere is not the button's.
    Tap({540.0f, 1000.0f});
    EXPECT_EQ(ButtonLabel()->text, "Tapped 2x");
}

TEST_F(DemoYardTest, TheFigurePacesTheQuayAndTurnsAtItsEnds) {
    LoadScene(0);
    StepFrames(1);
    auto* walker = engine->Find("Worker")->GetComponent<content::DemoWalker>();
    ASSERT_NE(walker, nullptr);
    EXPECT_NEAR(walker->transform->localPosition.x, walker->from.x, 0.05f);
    EXPECT_GT(walker->transform->Forward().x, 0.0f);
    // 6 units at 1.5 a second: the far end after 4 s, home again after 8 s.
    StepSeconds(4.0);
    EXPECT_NEAR(walker->transform->localPosition.x, walker->to.x, 0.05f);
    StepSeconds(2.0);
    EXPECT_NEAR(walker->transform->localPosition.x, 0.0f, 0.05f);
    EXPECT_LT(walker->transform->Forward().x, 0.0f);  // walking back
    StepSeconds(2.0);
    EXPECT_NEAR(walker->transform->localPosition.x, walker->from.x, 0.05f);
}

}  // namespace
