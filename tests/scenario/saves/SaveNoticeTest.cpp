#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/SaveNotice.hpp"
#include "tests/support/HeadlessFixture.hpp"

namespace eng::test {
namespace {

// A failed save is told once on screen, for a few seconds, and so is its recovery; the game
// goes on meanwhile.
class SaveNoticeTest : public HeadlessFixture {
protected:
    void Build() {
        engine->BeginBuild();
        panel = engine->CreateGameObject("SaveNotice");
        text = engine->CreateGameObject("Text", &panel->transform)->AddComponent<Text>();
        notice = engine->CreateGameObject("Watch")->AddComponent<qf::SaveNotice>();
        notice->panel = panel;
        notice->text = text;
        panel->SetActive(false);
        engine->EndBuild();
        StepFrames(1);
    }

    GameObject* panel = nullptr;
    Text* text = nullptr;
    qf::SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, AFailureAndItsRecoveryAreEachShownOnceForAFewSeconds) {
    Build();
    EXPECT_FALSE(panel->ActiveSelf());
    backend->failNextWrites = 1000000;
    store->SetInt("moneyTotal", 1);
    StepFrames(2);  // the frame's commit fails; the next frame's notice sees it
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text->text, qf::SaveNotice::kFailing);
    StepSeconds(qf::SaveNotice::kShowSeconds + 0.1);
    EXPECT_FALSE(panel->ActiveSelf());  // told once, not for every retry
    StepSeconds(30.0);
    EXPECT_FALSE(panel->ActiveSelf());

    backend->failNextWrites = 0;
    // The next retry, at most ten seconds on, writes.
    for (int frame = 0; frame < 11 * 60 && !panel->ActiveSelf(); ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text->text, qf::SaveNotice::kRecovered);
    EXPECT_FALSE(store->IsDirty());
}

}  // namespace
}  // namespace eng::test
