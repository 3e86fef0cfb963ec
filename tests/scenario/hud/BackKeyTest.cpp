// The back key as a phone has it: it closes the topmost popup, asks to exit only from the bare
// yard, and does nothing under an advertisement.
#include "content/ads/AdsSetup.hpp"
#include "engine/ads/AdSettings.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/ads/PopupAds.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/rewards/PopupLevelUp.hpp"
#include "tests/scenario/ads/AdsFixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace qf::test {
namespace {

struct BackKey : AdsFixture {
    BackKey() { table.Captain_Data = {{0, 0, "Ada Marlin", 10.0f}}; }
    // The key, then long enough for any slide to end.
    void Back() {
        PressKey(eng::Key::Back);
        StepSeconds(0.6);
    }
    bool Up(const eng::GameObject* popup) const { return popup && popup->ActiveSelf(); }
};

// Popups stacked show one close button, the topmost's; a menu opens alone, closing the sheet
// of a workshop that was open.
TEST_F(BackKey, OnlyTheTopmostPopupShowsItsCloseAndAMenuOpensAlone) {
    StartAds();
    GameUIManager* ui = Ui();
    auto closeShown = [](const eng::GameObject* popup) {
        const eng::Transform* panel = popup->transform.Find("Panel");
        const eng::Transform* close = panel ? panel->Find("Close") : nullptr;
        return close && close->gameObject->ActiveInHierarchy() && close->localScale.x > 0.5f;
    };
    ui->OnClickManager();
    StepSeconds(0.6);
    EXPECT_TRUE(closeShown(ui->popupManager));
    PopupCaptain::Instance()->Open(*Crew()->Captain(0));
    StepSeconds(0.6);
    EXPECT_FALSE(closeShown(ui->popupManager));
    EXPECT_TRUE(closeShown(ui->popupCaptain));
    Back();
    EXPECT_FALSE(Up(ui->popupCaptain));
    EXPECT_TRUE(closeShown(ui->popupManager));
    ui->OnClickHome();

    OpenWorkshop(1);
    StepSeconds(0.6);
    ASSERT_TRUE(Up(ui->popupUpgrade));
    ui->OnClickMenu();
    StepSeconds(0.6);
    EXPECT_FALSE(Up(ui->popupUpgrade));
    EXPECT_TRUE(Up(ui->popupSetting));
}

TEST_F(BackKey, ClosesTheTopmostPopupAndAsksToExitOnlyFromTheBareYard) {
    StartAds();
    GameUIManager* ui = Ui();
    struct Case {
        const char* name;
        std::function<void()> open;
        eng::GameObject* GameUIManager::*popup;
    };
    const Case cases[] = {
        {"shop", [ui] { ui->OnClickShop(); }, &GameUIManager::popupShop},
        {"managers", [ui] { ui->OnClickManager(); }, &GameUIManager::popupManager},
        {"map", [ui] { ui->OnClickMap(); }, &GameUIManager::popupMap},
        {"settings", [ui] { ui->OnClickMenu(); }, &GameUIManager::popupSetting},
        {"daily rewards", [ui] { ui->OnClickSessionReward(); }, &GameUIManager::popupSessionReward},
        {"advertisement offer", [this] { Panels()->OnClickBoosterSpeed(); },
         &GameUIManager::popupAds},
        {"captain", [this] { PopupCaptain::Instance()->Open(*Crew()->Captain(0)); },
         &GameUIManager::popupCaptain},
        {"workshop", [this] { OpenWorkshop(1); }, &GameUIManager::popupUpgrade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        StepSeconds(0.6);
        ASSERT_TRUE(Up(ui->*c.popup));
        Back();
        EXPECT_FALSE(Up(ui->*c.popup));
        EXPECT_FALSE(Up(ui->popupExit));
    }

    // From the bare yard the key asks to exit, and a second one takes the question back.
    Back();
    EXPECT_TRUE(Up(ui->popupExit));
    Back();
    EXPECT_FALSE(Up(ui->popupExit));

    // The exit question and the save code over the settings: back closes each of them first,
    // then the settings.
    ui->OnClickMenu();
    eng::Transform* code = ui->canvasUIObject->transform.Find("PopupSaveCode");
    ASSERT_NE(code, nullptr);
    for (eng::GameObject* over : {ui->popupExit, code->gameObject}) {
        over->SetActive(true);
        Back();
        EXPECT_FALSE(Up(over));
        EXPECT_TRUE(Up(ui->popupSetting));
    }
    Back();
    EXPECT_FALSE(Up(ui->popupSetting));
    EXPECT_FALSE(Up(ui->popupExit));

    // The level-up popup waits for a choice of reward: the key leaves it up and asks nothing.
    ui->OnClickLevelUp();
    ASSERT_TRUE(Up(ui->popupLevelUp));
    Back();
    EXPECT_TRUE(Up(ui->popupLevelUp));
    EXPECT_FALSE(Up(ui->popupExit));
}

TEST_F(BackKey, AnAdvertisementOnScreenKeepsTheKey) {
    StartAds();
    Panels()->OnClickBoosterSpeed();
    Panels()->WatchAdsx2Speed();
    StepFrames(2);
    ASSERT_TRUE(script->Showing());
    ASSERT_TRUE(AdWrapper::Instance()->IsShowing());
    Back();
    Back();
    EXPECT_FALSE(Up(Ui()->popupExit));
    script->Finish();
    StepFrames(2);
    ASSERT_FALSE(AdWrapper::Instance()->IsShowing());
    Back();
    EXPECT_TRUE(Up(Ui()->popupExit));
}

// The house advertisement as a phone shows one: back does nothing while it counts down, and
// closes it (paying its reward) once its close button shows.
TEST_F(BackKey, AnAdvertisementClosesOnBackOnceItMayBeClosed) {
    eng::AdSettings settings;
    settings.loadDelaySeconds = 0.1f;
    settings.loadFailureRate = 0.0f;
    settings.rewardedCountdownSeconds = 3.0f;
    content::AdsSetup::Ensure(*engine, settings);
    StartYard();
    StepSeconds(0.5);
    AdWrapper* ads = AdWrapper::Instance();
    ASSERT_TRUE(ads->IsRewardedReady());
    int earned = 0;
    ads->ShowRewardedAdPlz([&earned] { ++earned; });
    StepFrames(2);
    ASSERT_TRUE(ads->IsShowing());
    Back();
    EXPECT_TRUE(ads->IsShowing());
    StepSeconds(3.0);
    ASSERT_TRUE(ads->IsShowing());  // its close button shows now
    Back();
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(earned, 1);
    EXPECT_FALSE(Up(Ui()->popupExit));
}

}  // namespace
}  // namespace qf::test
