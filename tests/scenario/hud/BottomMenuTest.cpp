/*
 * Taps the entries of the bottom menu and checks what each tap leaves: which popup is open and
 * which entry is marked as chosen. Both tests load the yard with StartYard and then click entries
 * looked up by name. They differ in the saved tutorialStep, which has to be set before the yard
 * loads.
 */
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/hud/GameUIManager.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

struct BottomMenu : HudFixture {
    eng::Button* Entry(const char* name) const {
        return engine->Find("BottomMenu")
            ->transform.Find(name)
            ->gameObject->GetComponent<eng::Button>();
    }
};

TEST_F(BottomMenu, EntriesOpenTheirPopupAndHomeClosesThem) {
    StartYard();
    GameUIManager* ui = Ui();
    // Slot 2 of the menu lists belongs to Home and slot 0 to Shop; the yard starts with Home
    // chosen.
    EXPECT_TRUE(ui->listMenuChosenObject[2]->ActiveSelf());
    Click(Entry("Shop"));
    EXPECT_TRUE(ui->popupShop->ActiveSelf());
    EXPECT_TRUE(ui->listMenuChosenObject[0]->ActiveSelf());
    EXPECT_FALSE(ui->listMenuChosenObject[2]->ActiveSelf());
    EXPECT_EQ(ui->listMenuIconChosen[0]->transform.localScale.x, 1.0f);
    EXPECT_EQ(ui->listMenuIconChosen[2]->transform.localScale.x, 0.8f);
    Click(Entry("Map"));
    EXPECT_FALSE(ui->popupShop->ActiveSelf());
    EXPECT_TRUE(ui->popupMap->ActiveSelf());
    Click(Entry("Home"));
    EXPECT_FALSE(ui->popupMap->ActiveSelf());
    EXPECT_TRUE(ui->listMenuChosenObject[2]->ActiveSelf());
}

TEST_F(BottomMenu, OnlyHomeAnswersBeforeTheUpgradeLessonIsOver) {
    // Replaces the fixture's default list, whose tutorialStep is 4, instead of adding a second
    // value for the same key.
    savedInts = {{"tutorialStep", 2}};
    StartYard();
    GameUIManager* ui = Ui();
    for (const char* name : {"Shop", "Managers", "Map", "Settings"}) {
        SCOPED_TRACE(name);
        // Click throws on a hidden button, so the entries must stay on screen even while they do
        // nothing.
        Click(Entry(name));
        EXPECT_TRUE(ui->listMenuChosenObject[2]->ActiveSelf());
    }
    EXPECT_FALSE(ui->popupShop->ActiveSelf());
    EXPECT_FALSE(ui->popupManager->ActiveSelf());
    EXPECT_FALSE(ui->popupMap->ActiveSelf());
    EXPECT_FALSE(ui->popupSetting->ActiveSelf());
}

}  // namespace
}  // namespace qf::test
