#include "content/scenes/RegisterScenes.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/support/HeadlessFixture.hpp"

namespace {

// Until the first-run lesson is in the game, a fresh yard starts as if the lesson were over.
class FreshGame : public eng::test::HeadlessFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }
};

TEST_F(FreshGame, StartsPastTheLessonWithTheFirstHullUnderWay) {
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(1);
    EXPECT_EQ(store->GetInt("tutorialStep", 0), 4);
    ASSERT_NE(qf::GameManager::Instance(), nullptr);
    EXPECT_NE(qf::GameManager::Instance()->Ship(0), nullptr);
    EXPECT_EQ(qf::GameManager::Instance()->Ship(1), nullptr);  // zone 1 is still locked
}

TEST_F(FreshGame, ASavePartWayThroughTheLessonKeepsItsStep) {
    store->SetInt("tutorialStep", 2);
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(1);
    EXPECT_EQ(store->GetInt("tutorialStep", 0), 2);
}

}  // namespace
