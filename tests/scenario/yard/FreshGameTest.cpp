#include "content/scenes/RegisterScenes.hpp"
#include "engine/platform/AppOptions.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/support/HeadlessFixture.hpp"

namespace {

// --skip-tutorial starts a fresh game, or continues one part-way through the lesson, as if the
// lesson were over; without it the saved step stands.
class FreshGame : public eng::test::HeadlessFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    void SkipTutorial(bool skip) {
        eng::AppOptions options = eng::AppOptions::Current();
        options.skipTutorial = skip;
        eng::AppOptions::SetCurrent(options);
    }
    void TearDown() override { SkipTutorial(false); }
};

TEST_F(FreshGame, SkippingTheLessonStartsWithTheFirstHullUnderWay) {
    for (int saved : {-1, 0, 2, 3}) {
        SCOPED_TRACE(saved);
        Restart();
        if (saved >= 0) {
            store->SetInt("tutorialStep", saved);
        }
        SkipTutorial(true);
        LoadScene(content::SceneIndex::kYardMap0);
        StepFrames(1);
        EXPECT_EQ(store->GetInt("tutorialStep", 0), 4);
        ASSERT_NE(qf::GameManager::Instance(), nullptr);
        EXPECT_NE(qf::GameManager::Instance()->Ship(0), nullptr);
        EXPECT_EQ(qf::GameManager::Instance()->Ship(1), nullptr);  // zone 1 is still locked
        SkipTutorial(false);
    }
}

TEST_F(FreshGame, ASavePartWayThroughTheLessonKeepsItsStep) {
    store->SetInt("tutorialStep", 2);
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(1);
    EXPECT_EQ(store->GetInt("tutorialStep", 0), 2);
}

}  // namespace
