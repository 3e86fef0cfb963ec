/*
 * Plays the zone popup through the real yard: a short press opens it, the unlock button takes the
 * price and starts a timed opening, and the upgrade panel then replaces the unlock panel. The
 * tests share one saved state, which they fill before the yard starts and read back through the
 * money, the unlock entries and the popup's flags. Many waits sit just before or just after the
 * end of a slide or an unlock, so changing a duration in the game shifts what they see. Presses
 * count zones from one, while the popup and the state count from zero.
 */
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/ZoneController.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

struct ZonePopup : HudFixture {
    bool Shown() const { return Ui()->popupUpgrade->ActiveSelf(); }
    // The button sits on the parent of its caption, so it is reached through the text that shows
    // the step size.
    eng::Button* Toggle() const {
        return Popup()->textUpgrade->transform->Parent()->gameObject->GetComponent<eng::Button>();
    }
};

TEST_F(ZonePopup, ALockedZoneOpensOnlyOnPressesShorterThanAQuarterOfASecond) {
    StartYard();
    PressZone(2, 15);  // 0.25 s: a camera drag
    // Waits out any slide-in the long press might have begun, so a popup that came late would be
    // caught too.
    StepSeconds(0.6);
    EXPECT_FALSE(Shown());
    PressZone(2, 14);  // 0.233 s: an honest tap a frame-counted limit of 0.2 s dropped
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Popup()->currentZone, 1);
    EXPECT_TRUE(Popup()->panelUnlock->ActiveSelf());
    EXPECT_EQ(Popup()->textUnlockZone->text, "Unlock The Workshop No 2");
    EXPECT_EQ(Popup()->textUnlockCost->text, "1K");
    // A locked zone has no upgrades to buy, so the step toggle stays hidden until the unlock has
    // ended.
    EXPECT_FALSE(Toggle()->gameObject->ActiveSelf());
    StepSeconds(0.6);
    EXPECT_TRUE(Popup()->Zone(1)->isOpen);
}

// Crosses the limit both ways: 999 is one short of the 1000 price, adding 1 meets it exactly, and
// spending that 1 must take the zone's ready mark away again.
TEST_F(ZonePopup, TheUnlockButtonOpensExactlyAtTheUnlockPrice) {
    savedFloats.push_back({"moneyTotal", 999.0f});
    StartYard();
    PressZone(2, 1);
    EXPECT_FALSE(Popup()->buttonUnlock->interactable);
    EXPECT_TRUE(Popup()->imageLock->ActiveSelf());
    EXPECT_FALSE(Crew()->listZone[1]->isReadyUnlock);
    Ui()->AddMoney(1.0);
    EXPECT_TRUE(Popup()->buttonUnlock->interactable);
    EXPECT_FALSE(Popup()->imageLock->ActiveSelf());
    EXPECT_TRUE(Crew()->listZone[1]->isReadyUnlock);
    EXPECT_TRUE(Crew()->listZone[1]->lockObject->IsPlaying("lock_ready"));
    Ui()->SpendMoney(1.0);
    EXPECT_FALSE(Crew()->listZone[1]->isReadyUnlock);
}

TEST_F(ZonePopup, UnlockingTakesThePriceAtOnceAndOpensTheZoneAfterItsAnimation) {
    savedFloats.push_back({"moneyTotal", 1200.0f});
    StartYard();
    PressZone(2, 1);
    StepSeconds(0.6);
    Click(Popup()->buttonUnlock);
    EXPECT_TRUE(engine->log.Contains("unlock"));
    // The price leaves at the click, 1200 - 1000 = 200, and the unlock is entered in the state in
    // the same step, well before the zone opens.
    EXPECT_EQ(Ui()->state.moneyTotal, 200.0);
    EXPECT_EQ(Data()->state.listOperatorUnlock[1], 1);
    EXPECT_TRUE(Popup()->mask->ActiveSelf());
    Click(Popup()->buttonUnlock);  // a second press while it runs changes nothing
    EXPECT_EQ(Ui()->state.moneyTotal, 200.0);

    StepSeconds(3.0);
    EXPECT_FALSE(Popup()->mask->ActiveSelf());
    // By 3.0 s the mask is gone but the zone has no ship yet; 0.4 s later it has. Input is
    // therefore free again shortly before the unlock has ended.
    EXPECT_EQ(Game()->Ship(1), nullptr);
    StepSeconds(0.4);
    EXPECT_NE(Game()->Ship(1), nullptr);
    EXPECT_TRUE(Popup()->Operator(1)->isUnlock);
    EXPECT_FALSE(Popup()->panelUnlock->ActiveSelf());
    EXPECT_TRUE(Popup()->listUpgradePanel[1]->ActiveSelf());
    EXPECT_TRUE(Toggle()->gameObject->ActiveSelf());
    EXPECT_FALSE(Crew()->listZone[1]->LockedLook()->ActiveSelf());
    EXPECT_TRUE(Crew()->listZone[1]->UnlockedLook()->ActiveSelf());
    StepSeconds(1.1);
    EXPECT_EQ(Workers(1), 1);
    // Two open zones are not enough for the map menu; the third one unlocks it.
    EXPECT_EQ(Data()->state.isMenuMapUnlocked, 0);
}

// The popup numbers zones as the state does: on map 1 its second zone is global zone 4, with
// map 1's price and map 1's entry of the unlocks.
TEST_F(ZonePopup, OnTheSecondMapTheZonesAreTheStatesGlobalZones) {
    map = 1;
    savedFloats.push_back({"moneyTotal", 1.5e6f});
    StartYard();
    PressZone(2, 1);
    StepSeconds(0.6);
    EXPECT_EQ(Popup()->currentZone, 4);
    // Global numbers and places on the map meet here: global zone 4 is 3 * 1 + 1, so it is entry 1
    // of the crew's zones and of the upgrade panels, but entry 4 of the saved unlocks.
    EXPECT_EQ(Popup()->Zone(4), Crew()->listZone[1]);
    EXPECT_EQ(Popup()->textUnlockZone->text, "Unlock The Workshop No 2");
    EXPECT_EQ(Popup()->textUnlockCost->text, UnitConverter::Convert(1.0e6));
    const double before = Ui()->state.moneyTotal;
    Click(Popup()->buttonUnlock);
    EXPECT_NEAR(Ui()->state.moneyTotal, before - 1.0e6, 1.0);  // the click steps a frame of pay
    EXPECT_EQ(Data()->state.listOperatorUnlock[4], 1);
    // Entry 1 belongs to the second zone of map 0, which an unlock made with the local number
    // would have opened by mistake.
    EXPECT_EQ(Data()->state.listOperatorUnlock[1], 0);
    StepSeconds(3.4);
    EXPECT_TRUE(Popup()->Operator(4)->isUnlock);
    EXPECT_TRUE(Popup()->listUpgradePanel[1]->ActiveSelf());
    EXPECT_EQ(Data()->state.isMenuMapUnlocked, 0);
}

TEST_F(ZonePopup, UnlockingTheThirdZoneOpensTheMapMenuWithANotice) {
    savedFloats.push_back({"moneyTotal", 5000.0f});
    StartYard();
    PressZone(3, 1);
    StepSeconds(0.6);
    Click(Popup()->buttonUnlock);
    StepSeconds(3.4);
    EXPECT_EQ(Data()->state.isMenuMapUnlocked, 1);
    EXPECT_FALSE(Ui()->buttonMapLock->ActiveSelf());
    EXPECT_TRUE(Popup()->mMapUnlockItem->ActiveSelf());
    // Together the waits reach 6.6 s after the click, short of 3.3 + 3.5 = 6.8 s; the next 0.4 s
    // passes that moment.
    StepSeconds(3.2);  // the unlock ended at 3.3 s; the notice stays 3.5 s
    EXPECT_TRUE(Popup()->mMapUnlockItem->ActiveSelf());
    StepSeconds(0.4);
    EXPECT_FALSE(Popup()->mMapUnlockItem->ActiveSelf());
}

TEST_F(ZonePopup, TheToggleCyclesAndIsKeptAcrossARestart) {
    StartYard();
    OpenWorkshop(1);
    // The fourth click ends on 10 instead of 1, so after the restart a toggle that fell back to 1
    // would be noticed.
    const int expected[] = {10, 50, 1, 10};
    for (int value : expected) {
        Click(Toggle());
        EXPECT_EQ(Data()->state.numUpgrade, value);
        EXPECT_EQ(Popup()->textUpgrade->text, "x" + std::to_string(value));
    }
    Restart();
    StartYard();
    EXPECT_EQ(Data()->state.numUpgrade, 10);
    EXPECT_EQ(Popup()->textUpgrade->text, "x10");
}

TEST_F(ZonePopup, StepsWrapAroundTheZones) {
    StartYard();
    OpenWorkshop(3);
    ASSERT_EQ(Popup()->currentZone, 2);
    // From the last zone, index 2, a step forward gives index 0, and a step back from there gives
    // 2 again. Zone 3 is still locked, so it comes back with the unlock panel.
    Popup()->OnClickNextZone();
    EXPECT_EQ(Popup()->currentZone, 0);
    EXPECT_TRUE(Popup()->listUpgradePanel[0]->ActiveSelf());
    EXPECT_EQ(Popup()->textZone->text, "Workshop 1");
    Popup()->OnClickPreviousZone();
    EXPECT_EQ(Popup()->currentZone, 2);
    EXPECT_TRUE(Popup()->panelUnlock->ActiveSelf());
}

TEST_F(ZonePopup, ACloseBeforeTheSlideInHasEndedIsIgnored) {
    StartYard();
    PressWorkshop(1, 1);
    Popup()->OnClose();
    // The early close must leave the popup marked open, or the slide-in would end on a popup that
    // counts as closed.
    EXPECT_TRUE(Popup()->isOpen);
    StepSeconds(0.4);
    ASSERT_TRUE(Popup()->Operator(0)->isOpen);
    Popup()->OnClose();
    // The mark drops at the call, while the popup itself stays active until the slide-out has
    // ended. The flags checked after the wait must be clear too, so that the workshop can be
    // opened again.
    EXPECT_FALSE(Popup()->isOpen);
    StepSeconds(0.4);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Popup()->isOpenDone);
    EXPECT_FALSE(Popup()->Operator(0)->isOpen);
    OpenWorkshop(1);
    EXPECT_TRUE(Shown());
}

TEST_F(ZonePopup, ASecondCloseDuringTheSlideOutLeavesThePanelInPlace) {
    StartYard();
    OpenWorkshop(1);
    const glm::vec3 open = Popup()->panelUpgrade->transform.localPosition;
    Popup()->OnClose();
    StepSeconds(0.2);
    // Comes halfway through the slide-out, with the panel off its resting place. If this position
    // were taken as the new starting point, the next opening would come to rest at the wrong
    // height.
    Popup()->OnClose();
    StepSeconds(0.4);
    EXPECT_FALSE(Shown());
    OpenWorkshop(1);
    const glm::vec3 again = Popup()->panelUpgrade->transform.localPosition;
    EXPECT_NEAR(again.y, open.y, 0.01f);
}

TEST_F(ZonePopup, AnotherZoneUnlocksWhileTheFirstUnlockEnds) {
    savedFloats.push_back({"moneyTotal", 7000.0f});
    StartYard();
    PressZone(2, 1);
    StepSeconds(0.6);
    Click(Popup()->buttonUnlock);
    // The first unlock has about 0.4 s left, so the second one starts while it runs and both must
    // end on their own zones.
    StepSeconds(2.9);  // the mask is gone; zone 2 still opens
    Popup()->OnClickNextZone();
    StepFrames(1);
    ASSERT_EQ(Popup()->currentZone, 2);
    Click(Popup()->buttonUnlock);
    // 7000 - 1000 for zone 2 - 5000 for zone 3 leaves 1000.
    EXPECT_EQ(Ui()->state.moneyTotal, 1000.0);
    EXPECT_EQ(Data()->state.listOperatorUnlock[2], 1);
    // Money coming in does not open the button of the unlock under way.
    Ui()->AddMoney(5000.0);
    // The 6000 now held would cover the price again, so only the running unlock can be what keeps
    // the button shut.
    EXPECT_FALSE(Popup()->buttonUnlock->interactable);
    StepSeconds(3.4);
    EXPECT_TRUE(Popup()->Operator(1)->isUnlock);
    EXPECT_TRUE(Popup()->Operator(2)->isUnlock);
    // The first unlock ended while zone 3 was shown; its end must not bring zone 2's panel back.
    EXPECT_TRUE(Popup()->listUpgradePanel[2]->ActiveSelf());
    EXPECT_EQ(Data()->state.isMenuMapUnlocked, 1);
}

TEST_F(ZonePopup, ABuildingLeftDuringTheSlideInOpensAgainAfterTheClose) {
    StartYard();
    PressWorkshop(1, 1);
    Popup()->OnClickNextZone();
    StepSeconds(0.4);  // the first building's slide-in ends while zone 2 is shown
    Popup()->OnClose();
    StepSeconds(0.4);
    // The popup closes on zone 2, yet the mark to clear is that of the first building, whose
    // slide-in ended after it was left. A mark left standing would block the next opening.
    EXPECT_FALSE(Popup()->Operator(0)->isOpen);
    OpenWorkshop(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Popup()->currentZone, 0);
}

TEST_F(ZonePopup, APressOnTheYardClosesTheOpenPopup) {
    StartYard();
    OpenWorkshop(1);
    // One frame is short enough to open a locked zone, so the same press must close this popup
    // without opening another in its place.
    PressZone(2, 1);  // zone 2's ground, outside the popup panel
    StepSeconds(0.4);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace qf::test
