// The name plates over the yard's workshops and sale yard, and the next-goal arrow.
#include "content/scenes/RegisterScenes.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/hud/GameUIManager.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// The scenes are registered on the fresh engine, since each test sets the lesson step and only
// then loads scene 1, so the yard comes up with that step already stored.
struct YardTagsTest : eng::test::HeadlessFixture {
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    eng::GameObject* Plate(const char* name) const { return engine->Find(name); }
    // A plate that cannot be found counts as hidden, so a false result covers both an absent plate
    // and one switched off.
    bool Shown(const char* name) const {
        eng::GameObject* o = Plate(name);
        return o && o->ActiveSelf();
    }
    // Reads the arrow's own switch, not whether it can be seen: a Goal left on under a hidden
    // plate would still count as on.
    bool GoalOn(const char* name) const {
        eng::GameObject* o = Plate(name);
        eng::Transform* goal = o ? o->transform.Find("Goal") : nullptr;
        return goal && goal->gameObject->ActiveSelf();
    }
};

TEST_F(YardTagsTest, AfterTheLessonTheOpenWorkshopIsNamedAndItsUpgradePointedAt) {
    store->SetInt("tutorialStep", 4);
    LoadScene(1);
    StepSeconds(0.5);
    EXPECT_TRUE(Shown("TagWorkshop 1"));
    // Zones 2 and 3 are still locked: their padlocks speak for them.
    EXPECT_FALSE(Shown("TagWorkshop 2"));
    EXPECT_FALSE(Shown("TagWorkshop 3"));
    EXPECT_FALSE(GoalOn("TagWorkshop 1"));

    // Before this the arrow was off, so the money alone must bring it up, and on the workshop's
    // plate rather than the sale yard's.
    GameUIManager::Instance()->AddMoney(1000.0);
    StepSeconds(0.5);
    EXPECT_TRUE(GoalOn("TagWorkshop 1"));
    EXPECT_FALSE(GoalOn("TagSale"));
}

TEST_F(YardTagsTest, DuringTheLessonNoPlateShows) {
    store->SetInt("tutorialStep", 2);
    LoadScene(1);
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("TagWorkshop 1"));
    EXPECT_FALSE(Shown("TagSale"));
}

TEST_F(YardTagsTest, APlateUnderAnOpenMenuHides) {
    store->SetInt("tutorialStep", 4);
    LoadScene(1);
    StepSeconds(0.5);
    // The plate must be up first, or its absence under the menu would prove nothing.
    ASSERT_TRUE(Shown("TagWorkshop 1"));
    GameUIManager::Instance()->OnClickManager();
    StepSeconds(1.0);
    EXPECT_FALSE(Shown("TagWorkshop 1"));
}

}  // namespace
}  // namespace qf::test
