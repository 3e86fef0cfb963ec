/*
 * Runs the on-screen advertisement placeholder together with the simulated service on a headless
 * engine. The service decides when an advertisement loads, rewards and closes, the placeholder
 * draws it, and the tests check both the reported events and whether a screen point is covered by
 * UI. Time passes only through the stepping helpers, so each check follows enough frames for the
 * change to arrive.
 */
#include "engine/ads/AdPlaceholder.hpp"
#include "engine/ads/SimulatedAdService.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTree.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class AdPlaceholderTest : public eng::test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        eng::AdSettings settings;
        // No load fails by chance, so the tests can show an advertisement without retrying.
        settings.loadFailureRate = 0.0f;
        placeholder = std::make_unique<eng::AdPlaceholder>(*engine);
        service = std::make_unique<eng::SimulatedAdService>(settings, placeholder.get());
        service->AttachTo(*engine);
    }
    void TearDown() override {
        // The service holds a plain pointer to the placeholder, so it goes first; both go before
        // the base fixture destroys the engine.
        service.reset();
        placeholder.reset();
    }
    glm::vec2 Centre(eng::Button* button) const {
        auto* rect = button->gameObject->GetComponent<eng::RectTransform>();
        return rect->ScreenBounds().Center();
    }

    std::unique_ptr<eng::AdPlaceholder> placeholder;
    std::unique_ptr<eng::SimulatedAdService> service;
};

TEST_F(AdPlaceholderTest, CoversTheScreenCountsDownAndClosesFromItsButton) {
    std::vector<std::string> events;
    auto ad = service->CreateRewarded("sim/rewarded");
    ad->onUserEarnedReward = [&](const eng::AdReward&) { events.push_back("reward"); };
    ad->onClosed = [&] { events.push_back("closed"); };
    ad->Load();
    StepSeconds(2.0);
    ad->Show();
    StepFrames(1);
    ASSERT_TRUE(placeholder->IsOpen());
    EXPECT_EQ(placeholder->CountdownText(), "Reward in 5");
    EXPECT_TRUE(eng::UiTree::IsPointerOverUI(*engine, {540.0f, 300.0f}));  // taps go nowhere else
    ASSERT_NE(placeholder->CloseButton(), nullptr);
    // The button exists from the start but stays inactive until the reward is earned.
    EXPECT_FALSE(placeholder->CloseButton()->gameObject->ActiveSelf());

    StepSeconds(2.5);
    // About half of the five seconds is left, and 2.5 is shown as 3.
    EXPECT_EQ(placeholder->CountdownText(), "Reward in 3");
    StepSeconds(2.5);
    EXPECT_EQ(placeholder->CountdownText(), "Reward earned");
    EXPECT_EQ(events, std::vector<std::string>{"reward"});
    ASSERT_TRUE(placeholder->CloseButton()->gameObject->ActiveInHierarchy());

    // A real tap through the input system, at the button's current bounds, rather than a direct
    // call to close.
    Tap(Centre(placeholder->CloseButton()));
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(placeholder->IsOpen());
    EXPECT_FALSE(eng::UiTree::IsPointerOverUI(*engine, {540.0f, 300.0f}));
}

TEST_F(AdPlaceholderTest, TheBannerStripSitsAtItsEdgeUntilHidden) {
    auto banner = service->CreateBanner("sim/banner", eng::BannerPosition::Top);
    banner->Load();
    StepSeconds(2.0);
    ASSERT_TRUE(placeholder->IsBannerShown());
    // Screen y grows from the bottom, so 1900 of 1920 lies in the top strip and 20 is far below
    // it.
    EXPECT_TRUE(eng::UiTree::IsPointerOverUI(*engine, {540.0f, 1900.0f}));
    EXPECT_FALSE(eng::UiTree::IsPointerOverUI(*engine, {540.0f, 20.0f}));
    banner->Destroy();
    StepFrames(1);
    EXPECT_FALSE(placeholder->IsBannerShown());
    EXPECT_FALSE(eng::UiTree::IsPointerOverUI(*engine, {540.0f, 1900.0f}));
}

}  // namespace
