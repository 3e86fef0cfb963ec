// The first-run lesson, the settings and the small screens over the real yard, drawn (set
// QF_RENDER_OUT to a folder to keep the pictures).
#include "RenderFixture.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Clipboard.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/platform/DriverLeakScope.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/core/DataManager.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/lesson/TutorialManager.hpp"
#include "game/settings/PopupSaveCode.hpp"
#include "game/settings/PopupSetting.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/UpgradeController.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Plays the first-run lesson from a fresh store, then goes on through the settings, save-code and
// exit screens, drawing each on the way. It is one long script: each step relies on the state the
// steps before it left, so the order of the clicks matters. Run moves game time on, RunUntil waits
// for a condition, and Shot draws the frame and compares it with the one before. The asserts on
// the lesson step end the test where the lesson stalls, before later clicks act on the wrong step.
class FirstRunScreens : public qftest::RenderFixture {
protected:
    static constexpr glm::ivec2 kSize{540, 960};

    void Start() {
        PrepareGameEngine(engine, store, clock, kSize);
        // The engine gets the fixture's own clipboard before the scenes load, so it is in place
        // when the save code is exported.
        engine.clipboard = &clipboard;
        content::RegisterScenes(engine);
        engine.LoadSceneNow(content::SceneIndex::kYardMap0);
        Run(2.0);
    }
    void Run(double seconds) { eng::HeadlessLoop::Run(engine, seconds); }
    // Draws the frame; it must differ from the last one drawn.
    void Shot(const char* name) {
        eng::FrameRenderer frames(GetRenderer());
        eng::DriverLeakScope driverDraw;
        eng::RgbaImage image = frames.Capture(engine, kSize);
        Keep(image, name);
        // The first picture is compared with an empty image and so passes. A repeat is reported
        // but does not end the test, so the later screens are still drawn.
        EXPECT_NE(image.rgba, last.rgba) << name << " looks like the picture before it";
        last = std::move(image);
    }
    // Checks before each step of 0.1 game seconds, so a condition that already holds costs no
    // time; 60 seconds allow up to 600 steps. The condition is asked once more at the end, which
    // counts the last step too, so it must be free to call repeatedly.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0) && !condition(); ++i) {
            Run(0.1);
        }
        return condition();
    }

    eng::Engine engine;
    eng::KeyValueStore store{std::make_unique<eng::MemoryBackend>(), engine.log};
    eng::FixedClock clock;
    eng::MemoryClipboard clipboard;
    eng::RgbaImage last;
};

TEST_F(FirstRunScreens, EveryLessonStepAndTheSettingsDraw) {
    Start();
    qf::TutorialManager* tutorial = qf::TutorialManager::Instance();
    qf::GameUIManager* ui = qf::GameUIManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    Shot("lesson0_start");

    tutorial->OnClickTutorial0();
    ASSERT_TRUE(RunUntil([&] { return tutorial->listPanelTutorial[1]->ActiveSelf(); }, 60.0));
    Run(0.5);
    Shot("lesson1_send_workers");
    // Two send clicks are expected to finish this part. The wait also accepts the upgrade step, so
    // a lesson that has already moved past the send panel does not run out the 60 seconds.
    for (int trip = 0; trip < 2; ++trip) {
        ASSERT_TRUE(RunUntil(
            [&] {
                return tutorial->listPanelTutorial[1]->ActiveSelf() ||
                       tutorial->Step() == qf::LessonStep::UpgradeLesson;
            },
            60.0));
        tutorial->OnClickTutorial1();
        Run(0.5);
    }
    ASSERT_EQ(tutorial->Step(), qf::LessonStep::UpgradeLesson);
    Run(20.0);
    Shot("lesson2_tap_workshop");

    qf::PopupUpgrade* popup = qf::PopupUpgrade::Instance();
    // The workshop is opened by direct calls, not by a tap on the yard, so the test marks the
    // operator open and tells the lesson itself. The popup shows zone 0 before the lesson hears of
    // it.
    ui->popupUpgrade->SetActive(true);
    popup->SlideIn(0.5f);
    popup->ShowUpgradeZone(0);
    popup->Operator(0)->isOpen = true;
    tutorial->OnWorkshopOpened();
    Run(0.8);
    Shot("lesson2_workers_upgrade");
    // Kind 2 gives the speed picture and kind 1 the earning one. Kind 0 is left until after the
    // loop because the foreman step is asserted right behind it, with no time run between: that
    // click itself must move the lesson on.
    for (int kind : {2, 1}) {
        ui->listListUpgrade[0][kind]->OnClickUpgrade();
        Run(0.5);
        Shot(kind == 2 ? "lesson2_speed_upgrade" : "lesson2_earning_upgrade");
    }
    ui->listListUpgrade[0][0]->OnClickUpgrade();
    ASSERT_EQ(tutorial->Step(), qf::LessonStep::ForemanLesson);
    Run(1.0);
    Shot("lesson3_foreman");

    qf::PopupCaptain::Instance()->Open(*qf::OperatorManager::Instance()->Captain(0));
    Run(1.0);
    Shot("lesson3_hire");
    qf::PopupCaptain::Instance()->OnClickHireCaptain();
    Run(1.0);
    Shot("lesson3_done");
    tutorial->OnClickTutorialCaptain();
    Run(2.0);
    Shot("lesson_over");

    ui->OnClickMenu();
    Run(0.5);
    Shot("settings");
    auto* saveCode = ui->canvasUIObject->GetComponentInChildren<qf::PopupSaveCode>(true);
    saveCode->OnClickExport();
    Run(0.5);
    Shot("save_code_exported");
    saveCode->OnClickImport();
    Run(0.5);
    Shot("save_code_ask");
    // Closed before the exit click, so the save-code popup does not lie over the next picture.
    saveCode->OnClickClose();
    Run(0.2);
    ui->popupSetting->GetComponentInChildren<qf::PopupSetting>(true)->OnClickExit();
    Run(0.5);
    Shot("exit");
    ui->popupSetting->GetComponentInChildren<qf::PopupSetting>(true)->OnClickQuit();
    Run(0.5);
    Shot("thank_you");
}

}  // namespace
