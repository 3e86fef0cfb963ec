#include "bot/ActionRunner.hpp"
#include "bot/Controls.hpp"
#include "bot/ListScroll.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/company/CompanyManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "tests/scenario/bot/BotSessionFixture.hpp"

namespace bot::test {

namespace {

using qf::GameUIManager;

class BotControlsTest : public BotSessionFixture {
protected:
    void SetUp() override {
        StartGame();
        Run(5.0);  // the loading bar, the yard, and the first level bar filled
        ASSERT_NE(GameUIManager::Instance(), nullptr);
    }
    GameUIManager& Ui() { return *GameUIManager::Instance(); }
    eng::Button* LevelUp() { return Ui().buttonLevelUp->GetComponent<eng::Button>(); }
    eng::Button* Shop() { return Controls::FindButton(Ui().canvasUIObject, "Shop"); }
    void TapAt(glm::vec2 at) {
        session->Down(at);
        Run(1.0 / 60.0);
        session->Up(at);
        Run(0.5);
    }
    // Whether the button's centre lies inside the window of the list that holds it.
    static bool InListWindow(const eng::Button* button) {
        for (const eng::Transform* t = &button->gameObject->transform; t; t = t->Parent()) {
            if (const auto* view = t->gameObject->GetComponent<eng::ScrollView>()) {
                return view->viewport->ScreenBounds().Contains(*Controls::ButtonCentre(button));
            }
        }
        return false;
    }
    // Plays the steps to their end; true when they ran without a fault or giving up.
    bool Play(std::vector<BotStep> steps) {
        ActionRunner runner(*session);
        runner.Start(std::move(steps));
        beforeFrame = [&runner] { runner.Tick(); };
        Run(6.0);
        beforeFrame = nullptr;
        return !runner.Busy() && runner.Faults().empty() && runner.GivenUp() == 0;
    }
};

TEST_F(BotControlsTest, ATapAtAShownButtonsCentrePressesIt) {
    ASSERT_TRUE(Controls::Shown(Ui().buttonLevelUp));
    std::optional<glm::vec2> at = Controls::ButtonPoint(session->Engine(), LevelUp());
    ASSERT_TRUE(at.has_value());
    TapAt(*at);
    EXPECT_TRUE(Controls::Shown(Ui().popupLevelUp));
}

TEST_F(BotControlsTest, ATapOnAHiddenOrCoveredControlDoesNothing) {
    // Hidden: the level-up button while the bar fills again after a collect.
    TapAt(*Controls::ButtonPoint(session->Engine(), LevelUp()));
    eng::Button* collect = Controls::FindButton(Ui().popupLevelUp, "Collect");
    ASSERT_TRUE(Controls::ButtonPoint(session->Engine(), collect).has_value());
    // Covered: the bottom menu under the level-up popup's dim.
    ASSERT_TRUE(Controls::ButtonCentre(Shop()).has_value());
    // ButtonCentre is plain geometry and answers for a covered or hidden button too; ButtonPoint
    // answers only where a tap would reach the button. The tests use the centre to tap where the
    // bot itself would not.
    EXPECT_FALSE(Controls::ButtonPoint(session->Engine(), Shop()).has_value());
    TapAt(*Controls::ButtonCentre(Shop()));
    EXPECT_FALSE(Controls::Shown(Ui().popupShop));
    EXPECT_TRUE(Controls::Shown(Ui().popupLevelUp));

    TapAt(*Controls::ButtonPoint(session->Engine(), collect));
    ASSERT_FALSE(Controls::Shown(Ui().popupLevelUp));
    // Collecting empties the level bar, so the button is hidden here and must be checked before
    // the bar fills again.
    ASSERT_FALSE(Controls::Shown(Ui().buttonLevelUp));
    EXPECT_FALSE(Controls::ButtonPoint(session->Engine(), LevelUp()).has_value());
    TapAt(*Controls::ButtonCentre(LevelUp()));
    EXPECT_FALSE(Controls::Shown(Ui().popupLevelUp));

    // Uncovered again, the shop entry answers.
    TapAt(*Controls::ButtonPoint(session->Engine(), Shop()));
    EXPECT_TRUE(Controls::Shown(Ui().popupShop));
}

TEST_F(BotControlsTest, AControlThatDoesNotAnswerIsAFault) {
    ActionRunner runner(*session);
    BotStep press;
    press.what = "the level-up button";
    press.where = [this] { return Controls::ButtonPoint(session->Engine(), LevelUp()); };
    // An answer the button never gives.
    press.done = [] { return false; };
    // The 3 s run below outlasts this limit, so the step has time to fail and any second tap or
    // fault would show in the counts.
    press.timeout = 1.0;
    runner.Start({press});
    // The hook holds the runner by reference, so it is good only while this test's body runs.
    beforeFrame = [&runner] { runner.Tick(); };
    Run(3.0);
    ASSERT_EQ(runner.Faults().size(), 1u);
    EXPECT_NE(runner.Faults()[0].find("the level-up button did not respond to a tap at"),
              std::string::npos);
    EXPECT_EQ(runner.Taps(), 1);
}

// At a phone's size the Shop's last row stands below its window: the list is dragged until the
// row's button is inside, and stays there (it does not coast on past it), and back up to the
// company card's sale button.
TEST_F(BotControlsTest, AListIsDraggedUntilItsButtonStandsInItsWindow) {
    TapAt(*Controls::ButtonPoint(session->Engine(), Shop()));
    ASSERT_TRUE(Controls::Shown(Ui().popupShop));
    const qf::CompanyManager* company = qf::CompanyManager::Instance();
    const eng::Button* last = company->rows.back().buy;
    const eng::Button* sell = company->buttonSell;
    ASSERT_TRUE(InListWindow(sell));
    ASSERT_FALSE(InListWindow(last));

    ASSERT_TRUE(Play(ListScroll::Towards(
        *session, [last] { return last; }, "the last row")));
    EXPECT_TRUE(InListWindow(last));
    EXPECT_FALSE(InListWindow(sell));
    const glm::vec2 at = *Controls::ButtonCentre(last);
    Run(2.0);
    EXPECT_EQ(*Controls::ButtonCentre(last), at);

    ASSERT_TRUE(Play(ListScroll::Towards(
        *session, [sell] { return sell; }, "the sale")));
    EXPECT_TRUE(InListWindow(sell));
}

TEST_F(BotControlsTest, AStepGoesOnlyAfterItsAnswerAndAWait) {
    ActionRunner runner(*session);
    runner.SetPause(1.0);
    BotStep open;
    open.what = "the level-up button";
    open.where = [this] { return Controls::ButtonPoint(session->Engine(), LevelUp()); };
    open.done = [this] { return Controls::Shown(Ui().popupLevelUp); };
    BotStep collect;
    collect.what = "the Collect button";
    // Worked out when the step's turn comes, not when the list is built: the Collect button has no
    // point to tap until the first step has opened the popup.
    collect.where = [this] {
        return Controls::ButtonPoint(session->Engine(),
                                     Controls::FindButton(Ui().popupLevelUp, "Collect"));
    };
    collect.done = [this] { return !Controls::Shown(Ui().popupLevelUp); };
    runner.Start({open, collect});
    beforeFrame = [&runner] { runner.Tick(); };
    Run(0.5);
    EXPECT_TRUE(Controls::Shown(Ui().popupLevelUp));  // the reward waits through the pause
    // Brings the total to 2 s, enough for the 1 s pause, the second tap and the popup's closing.
    Run(1.5);
    EXPECT_FALSE(Controls::Shown(Ui().popupLevelUp));
    EXPECT_FALSE(runner.Busy());
    EXPECT_TRUE(runner.Faults().empty());
    // One tap for each step: neither the pause nor the wait for an answer leads to a repeated tap.
    EXPECT_EQ(runner.Taps(), 2);
}

}  // namespace

}  // namespace bot::test
