// The first-run lesson over the game's own yard: what each step shows and locks, a restart at
// every step, the lesson walked through, and the lesson buttons acting once.
#include "content/scenes/RegisterScenes.hpp"
#include "content/ui/FramePopupBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/camera/CameraHandler.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/economy/UpgradeKind.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/lesson/TutorialManager.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/WorkerController.hpp"
#include "tests/support/GameFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qf::test {
namespace {

class Lesson : public GameFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    void OpenYard() {
        LoadScene(content::SceneIndex::kYardMap0);
        StepSeconds(1.5);
        tutorial = TutorialManager::Instance();
        ASSERT_NE(tutorial, nullptr);
    }

    static bool Shown(const eng::GameObject* o) { return o && o->ActiveInHierarchy(); }

    // Index of the one panel of the list that shows, or -1.
    static int ShownOf(const std::vector<eng::GameObject*>& list) {
        int shown = -1;
        for (size_t i = 0; i < list.size(); ++i) {
            if (Shown(list[i])) {
                EXPECT_EQ(shown, -1) << "two panels of a list show";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    glm::vec3 Rig() const { return CameraHandler::Instance()->gameObject->transform.localPosition; }

    // The camera answers a drag.
    bool CameraMoves() {
        StepSeconds(0.5);  // any lesson camera move is over
        const glm::vec3 before = Rig();
        Drag({540.0f, 1100.0f}, {300.0f, 1300.0f}, 20);
        return Rig() != before;
    }

    // Taps the first workshop; whether its upgrade popup opened.
    bool WorkshopOpens() {
        TapWorld(tutorial->firstWorkshop->transform.Position() + glm::vec3(0.0f, 1.0f, 0.0f));
        StepSeconds(0.7);
        return PopupUpgrade::Instance()->isOpenDone;
    }

    bool MenuOpens() {
        Ui()->OnClickShop();
        const bool open = Shown(Ui()->popupShop);
        Ui()->OnClickHome();
        return open;
    }

    UpgradeController* Row(int kind) const { return Ui()->listListUpgrade[0][kind]; }
    UpgradeController* Row(UpgradeKind kind) const { return Row(static_cast<int>(kind)); }

    // Taps a button where the screen shows it.
    void TapButton(const eng::GameObject* button) {
        ASSERT_TRUE(Shown(button));
        Tap(button->GetComponent<eng::RectTransform>()->ScreenBounds().Center());
    }
    // The Hire (or View) button of a captain's row in the Managers menu.
    const eng::GameObject* ManagersRowButton(int slot) const {
        const eng::Transform* t = &Ui()->popupManager->transform;
        t = content::FramePopupBuilder::BodyOf(t->gameObject);
        for (const std::string& name : {"Slot" + std::to_string(slot), std::string("Open")}) {
            t = t ? t->Find(name) : nullptr;
        }
        return t ? t->gameObject : nullptr;
    }

    TutorialManager* tutorial = nullptr;
};

// Each saved step shows again, after a restart, what it showed when the game was left, and
// locks what it locks.
TEST_F(Lesson, EveryStepShowsItsLessonAndLocksItsFeaturesAfterARestart) {
    struct Case {
        int step, numStep1, numStep2;
        int panel, upgradeHint, foremanHint;
        bool housePointer, hand, ship, booster;
        bool camera, workshop, menus;
    };
    const Case cases[] = {
        // step s1 s2  panel up fm  house  hand   ship   boost  camera workshop menus
        {0, 0, 0, 0, -1, -1, false, true, false, false, true, false, false},
        {1, 0, 0, -1, -1, -1, false, false, true, false, true, false, false},
        {1, 1, 0, -1, -1, -1, false, false, true, false, true, false, false},
        {2, 2, 0, 2, 0, -1, true, true, true, false, true, true, false},
        {2, 2, 2, 2, 0, -1, true, true, true, false, true, true, false},
        {3, 2, 3, 3, -1, 0, false, true, true, false, false, false, true},
        {4, 2, 3, -1, -1, -1, false, false, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " numStep1 " + std::to_string(c.numStep1) +
                     " numStep2 " + std::to_string(c.numStep2));
        Restart();
        store->SetInt("tutorialStep", c.step);
        store->SetInt("numStep1", c.numStep1);
        store->SetInt("numStep2", c.numStep2);
        OpenYard();
        EXPECT_EQ(ShownOf(tutorial->listPanelTutorial), c.panel);
        EXPECT_EQ(ShownOf(tutorial->listPanelTutorialUpgrade), c.upgradeHint);
        EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), c.foremanHint);
        EXPECT_EQ(Shown(tutorial->effPointerHouse), c.housePointer);
        EXPECT_EQ(Shown(tutorial->effHandPointer), c.hand);
        EXPECT_EQ(Shown(tutorial->effPointerCaptain), c.step == 3);
        EXPECT_FALSE(Shown(tutorial->buttonFinish));
        EXPECT_FALSE(Shown(tutorial->effPointerUI));
        EXPECT_EQ(Game()->Ship(0) != nullptr, c.ship);
        if (tutorial->panelBooster) {
            EXPECT_EQ(Shown(tutorial->panelBooster), c.booster);
        }
        EXPECT_EQ(MenuOpens(), c.menus);
        EXPECT_EQ(CameraMoves(), c.camera);
        EXPECT_EQ(WorkshopOpens(), c.workshop);
    }
}

TEST_F(Lesson, AGameLeftAfterTheHireComesBackToTheFinishingButton) {
    store->SetInt("tutorialStep", 3);
    store->SetInt("numStep1", 2);
    store->SetInt("numStep2", 3);
    store->SetInt("hireCaptain0", 1);
    OpenYard();
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorial), 3);
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), 2);
    EXPECT_TRUE(Shown(tutorial->buttonFinish));
    EXPECT_FALSE(Shown(tutorial->effPointerCaptain));
    tutorial->OnClickTutorialCaptain();
    EXPECT_EQ(Data()->state.numTutorialStep, LessonStep::Finished);
}

// The foreman lesson hires the first foreman: the Managers menu, which offers every captain,
// opens no other captain meanwhile, so no other hire can finish the lesson.
TEST_F(Lesson, OnlyTheFirstForemansHireFinishesTheForemanLesson) {
    store->SetInt("tutorialStep", 3);
    store->SetInt("numStep1", 2);
    store->SetInt("numStep2", 3);
    OpenYard();
    ASSERT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), 0);
    PopupCaptain* popup = PopupCaptain::Instance();
    Ui()->OnClickManager();
    for (int slot : {3, 1}) {
        SCOPED_TRACE(slot);
        TapButton(ManagersRowButton(slot));
        StepSeconds(0.7);
        EXPECT_EQ(popup->GetState(), PopupCaptain::State::Closed);
        popup->OnClickHireCaptain();
        EXPECT_EQ(Data()->state.listHireCaptain[static_cast<size_t>(slot)], 0);
        EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), 0);
        EXPECT_FALSE(Shown(tutorial->buttonFinish));
    }
    TapButton(ManagersRowButton(0));
    StepSeconds(0.7);
    ASSERT_EQ(popup->GetState(), PopupCaptain::State::Open);
    EXPECT_EQ(popup->zone, 0);
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), 1);
    TapButton(popup->buttonHire->gameObject);
    EXPECT_EQ(Data()->state.listHireCaptain[0], 1);
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), 2);
    // The finishing card comes back with its button once the popup has slid away.
    EXPECT_FALSE(Shown(tutorial->buttonFinish));
    StepSeconds(0.7);
    EXPECT_TRUE(Shown(tutorial->buttonFinish));
}

// The lessons' cards stand clear of what they ask the player to tap, on a phone and on a wide
// window: a hint under its lesson card, the hint alone above the popup of its lesson, and the
// whole lesson layer aside while another popup is up.
TEST_F(Lesson, TheLessonsCardsNeverCoverWhatTheyPointAt) {
    auto bounds = [](const eng::GameObject* o) {
        return o->GetComponent<eng::RectTransform>()->ScreenBounds();
    };
    auto apart = [](const eng::Rect& a, const eng::Rect& b) { return a.Intersect(b).IsEmpty(); };
    // A popup's panel with its close button standing out of the corner.
    auto panelBounds = [&bounds](const eng::GameObject* panel) {
        eng::Rect r = bounds(panel);
        if (const eng::Transform* close = panel->transform.Find("Close")) {
            const eng::Rect c = bounds(close->gameObject);
            r = {glm::min(r.min, c.min), glm::max(r.max, c.max)};
        }
        return r;
    };
    const glm::ivec2 sizes[] = {{1080, 1920}, {390, 844}, {360, 640}, {1280, 720}};
    for (const glm::ivec2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Restart();
        SetScreenSize(size.x, size.y);
        store->SetInt("tutorialStep", 2);
        store->SetInt("numStep1", 2);
        store->SetInt("numStep2", 0);
        OpenYard();
        const eng::GameObject* heading = tutorial->listPanelTutorial[2];
        const eng::GameObject* hint = tutorial->listPanelTutorialUpgrade[0];
        ASSERT_TRUE(Shown(heading) && Shown(hint));
        EXPECT_GT(bounds(heading).min.y, bounds(hint).max.y) << "the hint stands under the card";

        ASSERT_TRUE(WorkshopOpens());
        StepSeconds(0.5);
        EXPECT_FALSE(Shown(heading));
        hint = tutorial->listPanelTutorialUpgrade[1];
        ASSERT_TRUE(Shown(hint));
        EXPECT_TRUE(apart(bounds(hint), panelBounds(PopupUpgrade::Instance()->panelUpgrade)));

        // Another popup over the lesson: the lesson waits behind it, then comes back.
        auto* layer = tutorial->gameObject->GetComponent<eng::Canvas>();
        Ui()->popupLevelUp->SetActive(true);
        StepSeconds(0.1);
        EXPECT_FALSE(layer->Enabled());
        Ui()->popupLevelUp->SetActive(false);
        StepSeconds(0.1);
        EXPECT_TRUE(layer->Enabled());

        Restart();
        SetScreenSize(size.x, size.y);
        store->SetInt("tutorialStep", 3);
        store->SetInt("numStep1", 2);
        store->SetInt("numStep2", 3);
        OpenYard();
        PopupCaptain* popup = PopupCaptain::Instance();
        popup->Open(*OperatorManager::Instance()->Captain(0));
        StepSeconds(0.7);
        hint = tutorial->listPanelTutorialCaptain[1];
        ASSERT_TRUE(Shown(hint));
        EXPECT_FALSE(Shown(tutorial->listPanelTutorial[3]));
        EXPECT_TRUE(apart(bounds(hint), panelBounds(popup->panelCaptain)));
    }
}

// A double tap on the first lesson's Start button starts one ship with one crew.
TEST_F(Lesson, ADoubleTapOnStartSetsUpOneCrew) {
    OpenYard();
    const eng::Transform* start = tutorial->listPanelTutorial[0]->transform.Find("Button");
    ASSERT_NE(start, nullptr);
    const glm::vec2 at =
        start->gameObject->GetComponent<eng::RectTransform>()->ScreenBounds().Center();
    Tap(at);
    Tap(at);
    EXPECT_EQ(Data()->state.numTutorialStep, LessonStep::FirstShip);
    StepSeconds(3.0);  // the crew has come out, one worker a second, and is on its trip
    EXPECT_EQ(static_cast<int>(Game()->listListWorker[0].size()), Game()->CrewSize(0));
}

TEST_F(Lesson, AFreshGameStartsAtTheFirstLessonWithAnEmptyYard) {
    OpenYard();
    EXPECT_EQ(Data()->state.numTutorialStep, LessonStep::NotStarted);
    EXPECT_EQ(Game()->Ship(0), nullptr);
    EXPECT_TRUE(Game()->listWorker.empty());
    EXPECT_TRUE(Shown(tutorial->listPanelTutorial[0]));
    EXPECT_TRUE(Shown(tutorial->effHandPointer));
}

// The whole lesson as a player plays it, with double taps on every lesson button.
TEST_F(Lesson, APlayerWalksThroughTheLessonsInOrder) {
    OpenYard();
    tutorial->OnClickTutorial0();
    tutorial->OnClickTutorial0();
    EXPECT_EQ(Data()->state.numTutorialStep, LessonStep::FirstShip);
    ASSERT_NE(Game()->Ship(0), nullptr);
    StepSeconds(0.5);
    EXPECT_FALSE(Shown(tutorial->listPanelTutorial[0]));  // shrunk away and hidden
    EXPECT_FALSE(Shown(tutorial->effHandPointer));
    EXPECT_TRUE(Shown(tutorial->panelWatch));  // the trip under way says what is happening

    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE(trip);
        StepUntil([&] { return Shown(tutorial->listPanelTutorial[1]); }, 90.0);
        ASSERT_TRUE(Shown(tutorial->listPanelTutorial[1]));
        EXPECT_TRUE(Shown(tutorial->effHandPointer));
        EXPECT_FALSE(Shown(tutorial->panelWatch));
        tutorial->OnClickTutorial1();
        tutorial->OnClickTutorial1();  // the same showing: counts once
        StepSeconds(0.5);              // the panel shrinks away
        EXPECT_EQ(Data()->state.numStep1, trip);
    }
    EXPECT_EQ(Data()->state.numTutorialStep, LessonStep::UpgradeLesson);
    EXPECT_TRUE(Shown(tutorial->listPanelTutorial[2]));
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialUpgrade), 0);
    EXPECT_TRUE(Shown(tutorial->effPointerHouse));

    // The crew goes idle after its trip: the lesson's money has to pay the three upgrades.
    StepSeconds(30.0);
    ASSERT_TRUE(WorkshopOpens());
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialUpgrade), 1);
    EXPECT_FALSE(Shown(tutorial->effPointerHouse));
    EXPECT_TRUE(Shown(tutorial->effPointerUI));

    // Only the next upgrade of the order acts: workers, speed, earning.
    const int order[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double money = Ui()->state.moneyTotal;
        for (int other = 0; other < 3; ++other) {
            if (other != order[i]) {
                Row(other)->OnClickUpgrade();
            }
        }
        EXPECT_EQ(Ui()->state.moneyTotal, money);
        EXPECT_EQ(Data()->state.numStep2, i);
        ASSERT_GE(Ui()->state.moneyTotal, Row(order[i])->cost) << "the lesson cannot be paid";
        Row(order[i])->OnClickUpgrade();
        EXPECT_EQ(Data()->state.numStep2, i + 1);
        if (i < 2) {
            EXPECT_EQ(ShownOf(tutorial->listPanelTutorialUpgrade), i + 2);
        }
    }
    EXPECT_EQ(Data()->state.numTutorialStep, LessonStep::ForemanLesson);
    StepSeconds(0.6);
    EXPECT_FALSE(PopupUpgrade::Instance()->isOpenDone);
    EXPECT_TRUE(Shown(tutorial->listPanelTutorial[3]));
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), 0);
    EXPECT_TRUE(Shown(tutorial->effHandPointer));
    EXPECT_FALSE(Shown(tutorial->buttonFinish));

    // The foreman's popup opens, then hires: the idle crew goes back to work and only the
    // workers the level allows beyond it are added.
    PopupCaptain* popup = PopupCaptain::Instance();
    ASSERT_NE(popup, nullptr);
    popup->Open(*OperatorManager::Instance()->Captain(0));
    StepSeconds(0.7);
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), 1);
    EXPECT_TRUE(Shown(tutorial->effPointerUI));
    popup->OnClose();  // no way out but hiring
    StepSeconds(0.7);
    EXPECT_EQ(popup->GetState(), PopupCaptain::State::Open);
    popup->OnClickHireCaptain();
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), 2);
    EXPECT_FALSE(Shown(tutorial->effPointerUI));
    StepSeconds(0.7);
    EXPECT_TRUE(Shown(tutorial->buttonFinish));
    StepSeconds(15.0);
    const int crew = Game()->CrewSize(0);
    EXPECT_EQ(static_cast<int>(Game()->listListWorker[0].size()), crew);
    int idle = 0;
    for (eng::GameObject* w : Game()->listListWorker[0]) {
        idle +=
            w->GetComponent<WorkerController>()->CurrentPhase() == WorkerController::Phase::Idle;
    }
    EXPECT_EQ(idle, 0);

    tutorial->OnClickTutorialCaptain();
    tutorial->OnClickTutorialCaptain();
    EXPECT_EQ(Data()->state.numTutorialStep, LessonStep::Finished);
    EXPECT_FALSE(Shown(tutorial->listPanelTutorial[3]));
    EXPECT_EQ(ShownOf(tutorial->listPanelTutorialCaptain), -1);
    EXPECT_TRUE(MenuOpens());
}

}  // namespace
}  // namespace qf::test
