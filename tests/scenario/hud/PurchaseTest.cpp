/*
 * Buys upgrades by clicking the rows of zone 1's workshop popup and checks what follows in the
 * money, the saved levels, the income, the zone's speed, the workers and the guided lesson. Saved
 * values and table changes go in before Open starts the yard; the tests then click a row and
 * compare the HUD, the saved state and the yard. Level L costs 100 × L here, so levels 1 to 10
 * cost 5500 together.
 */
#include "engine/anim/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/WorkshopLook.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

struct Purchase : HudFixture {
    // Opens zone 1's popup with the buy amount and money saved, and lets its first worker come.
    void Open(int q, float money) {
        // Both values have to be queued before StartYard, which starts the game from them.
        // OpenWorkshop counts zones from 1, while Row and the state lists count from 0, so zone 1
        // is index 0 in the tests.
        savedInts.push_back({"numUpgrade", q});
        savedFloats.push_back({"moneyTotal", money});
        StartYard();
        StepSeconds(1.1);
        OpenWorkshop(1);
    }
};

TEST_F(Purchase, TenEarningLevelsRaiseTheIncomeAndCallTheListenersOnce) {
    table.Upgrade_Income[11].income1 = 700.0f;
    Open(10, 6000.0f);
    UpgradeController* row = Row(0, UpgradeKind::Earning);
    int called = 0;
    row->RegisterEarningUpgrade([&called] { ++called; });
    ASSERT_EQ(row->numUpgrade, 10);
    Click(row->buttonUpgrade);
    EXPECT_EQ(Ui()->state.moneyTotal, 6000.0 - 5500.0);
    EXPECT_EQ(Ui()->listListUpgradeLevel[0][0], 11);
    EXPECT_EQ(Data()->state.listLevelEarning[0], 11);
    EXPECT_EQ(Ui()->listIncome[0], 700.0);
    // The listener hears of the purchase as a whole, not once for each of its ten levels.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(row->textLevel->text, "Lv 11");
}

TEST_F(Purchase, TheWorkshopGrowsGranderAtEarningLevelForty) {
    Open(50, 78000.0f);  // levels 1..39 cost 78 000 together
    const WorkshopLook* look = engine->Find("Workshop")->GetComponent<WorkshopLook>();
    ASSERT_EQ(look->CurrentLook(), 0);
    UpgradeController* row = Row(0, UpgradeKind::Earning);
    // The buy amount is 50, but the money stops it at 39 levels, which lands exactly on level 40,
    // where the look changes.
    ASSERT_EQ(row->numUpgrade, 39);
    Click(row->buttonUpgrade);
    EXPECT_EQ(Data()->state.listLevelEarning[0], 40);
    EXPECT_EQ(look->CurrentLook(), 1);
}

TEST_F(Purchase, TenSpeedLevelsSpeedTheZoneUpAtOnce) {
    table.Upgrade_Speed[10].speed = 3.0f;  // the walk reads the row below the level
    Open(10, 6000.0f);
    // The tap on the workshop also runs the tap speed-up; the table's part comes on top.
    const float before = Game()->ZoneSpeedFactor(0);
    Click(Row(0, UpgradeKind::Speed)->buttonUpgrade);
    EXPECT_EQ(Data()->state.listLevelSpeed[0], 11);
    // Both readings hold the tap's speed-up, so the difference leaves the table's part alone: from
    // 1 at level 1 to 3 at level 11.
    EXPECT_FLOAT_EQ(Game()->ZoneSpeedFactor(0) - before, 2.0f);
    ASSERT_EQ(Workers(0), 1);
    eng::Animator* walker = Game()->listListWorker[0][0]->GetComponent<eng::Animator>();
    ASSERT_NE(walker, nullptr);
    EXPECT_FLOAT_EQ(walker->speed, Game()->ZoneSpeedFactor(0));
}

TEST_F(Purchase, NewWorkersArriveOneASecondForEveryWholeWorkerCrossed) {
    Open(10, 6000.0f);
    ASSERT_EQ(Workers(0), 1);
    // Levels 1 → 11: from 1 to 3.5 workers, two whole numbers crossed.
    Click(Row(0, UpgradeKind::Workers)->buttonUpgrade);
    EXPECT_EQ(Data()->state.listLevelWorker[0], 11);
    // The first new worker comes with the click and the second a second later: still 2 at 0.9 s, 3
    // at 1.1 s. The half worker left over brings nobody.
    EXPECT_EQ(Workers(0), 2);
    StepSeconds(0.9);
    EXPECT_EQ(Workers(0), 2);
    StepSeconds(0.2);
    EXPECT_EQ(Workers(0), 3);
    StepSeconds(3.0);
    EXPECT_EQ(Workers(0), 3);
}

TEST_F(Purchase, WorkerLevelsWithinOneWholeWorkerAddNone) {
    Open(1, 6000.0f);
    Click(Row(0, UpgradeKind::Workers)->buttonUpgrade);  // 1 → 1.25 workers
    Click(Row(0, UpgradeKind::Workers)->buttonUpgrade);  // 1.25 → 1.5
    EXPECT_EQ(Data()->state.listLevelWorker[0], 3);
    StepSeconds(2.0);
    EXPECT_EQ(Workers(0), 1);
}

TEST_F(Purchase, AFinishedHullGetsTheLevelsButNoNewWorkers) {
    Open(10, 6000.0f);
    Data()->state.listZoneFinish[0] = 1;
    const int before = Workers(0);
    Click(Row(0, UpgradeKind::Workers)->buttonUpgrade);
    EXPECT_EQ(Data()->state.listLevelWorker[0], 11);
    StepSeconds(2.5);
    // The count may fall but must not rise; 2.5 s would be enough for the two workers these ten
    // levels bring to an unfinished hull.
    EXPECT_LE(Workers(0), before);
}

TEST_F(Purchase, ARowPricedBeforeMoneyWasSpentElsewhereBuysNothing) {
    Open(1, 150.0f);
    UpgradeController* row = Row(0, UpgradeKind::Earning);
    ASSERT_TRUE(row->buttonUpgrade->interactable);
    // The row still offers level 1 for 100 with only 50 left, so the click itself has to check the
    // money again, and it then greys the button.
    Ui()->SpendMoney(100.0);  // spending does not refresh the rows
    Click(row->buttonUpgrade);
    EXPECT_EQ(Ui()->state.moneyTotal, 50.0);
    EXPECT_EQ(Data()->state.listLevelEarning[0], 1);
    EXPECT_FALSE(row->buttonUpgrade->interactable);
}

TEST_F(Purchase, DuringTheUpgradeLessonOnlyThePointedRowBuys) {
    savedInts = {{"tutorialStep", 2}, {"numStep2", 0}};
    Open(1, 6000.0f);
    Click(Row(0, UpgradeKind::Earning)->buttonUpgrade);
    EXPECT_EQ(Ui()->state.moneyTotal, 6000.0);
    EXPECT_EQ(Data()->state.listLevelEarning[0], 1);
    const char* order[] = {"workers", "speed", "earning"};
    const UpgradeKind kinds[] = {UpgradeKind::Workers, UpgradeKind::Speed, UpgradeKind::Earning};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(order[step]);
        Click(Row(0, kinds[step])->buttonUpgrade);
        // numStep2 counts the lesson's purchases and so tells which row may buy next: workers at
        // 0, speed at 1, earning at 2. The earning click made at 0 changed nothing.
        EXPECT_EQ(Data()->state.numStep2, step + 1);
    }
    EXPECT_EQ(Data()->state.numTutorialStep, LessonStep::ForemanLesson);
    EXPECT_EQ(Data()->state.listLevelWorker[0], 2);
    EXPECT_EQ(Data()->state.listLevelSpeed[0], 2);
    EXPECT_EQ(Data()->state.listLevelEarning[0], 2);
    EXPECT_EQ(Ui()->state.moneyTotal, 6000.0 - 300.0);
}

}  // namespace
}  // namespace qf::test
