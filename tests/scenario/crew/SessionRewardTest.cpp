#include "engine/anim/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/rewards/PopupSessionReward.hpp"
#include "game/rewards/SessionRewardController.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Three rewards of 60 s, 30 s and 120 s: the second is ready with the first, so it can be
// claimed out of turn.
struct SessionRewards : HudFixture {
    SessionRewards() { table.Session_Reward = {{60, 1000.0f}, {30, 2000.0f}, {120, 5000.0f}}; }
    PopupSessionReward* Popup() const { return PopupSessionReward::Instance(); }
    SessionRewardController* Row(int i) const {
        return Popup()->listSessionReward.at(static_cast<size_t>(i));
    }
    std::string Countdown() const { return Popup()->textTimeOnline->text; }
    bool GiftBox() const { return Popup()->buttonGiftbox->ActiveSelf(); }
    void Today() {
        savedInts.push_back({"day", 1});
        savedInts.push_back({"month", 1});
        savedInts.push_back({"year", 2026});
    }
    void Open() {
        Click(Popup()->buttonGiftbox->GetComponent<eng::Button>());
        StepSeconds(0.7);
    }
};

TEST_F(SessionRewards, TheRowsStand330ApartWithTheirTimesAndSums) {
    StartYard();
    ASSERT_EQ(Popup()->listSessionReward.size(), 3u);
    const float xs[] = {-330.0f, 0.0f, 330.0f};
    const char* times[] = {"1m ", "30s", "2m "};
    const char* sums[] = {"1K", "2K", "5K"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Row(i)->idSession, i);
        EXPECT_FLOAT_EQ(Row(i)->gameObject->transform.localPosition.x, xs[i]);
        EXPECT_FLOAT_EQ(Row(i)->gameObject->transform.localPosition.y, -165.0f);
        EXPECT_EQ(Row(i)->textTime->text, times[i]);
        EXPECT_EQ(Row(i)->textMoneyReward->text, sums[i]);
    }
}

TEST_F(SessionRewards, TheCountdownRunsToReadyAndTheClockStops) {
    StartYard();
    EXPECT_EQ(Countdown(), "01:00");
    EXPECT_EQ(Popup()->animGiftbox->CurrentState(), "idle");
    StepSeconds(30.5);
    EXPECT_EQ(Countdown(), "00:30");
    EXPECT_EQ(Popup()->textSessionRewardTime->text, "00:30");
    StepSeconds(30.0);
    EXPECT_EQ(Countdown(), "Ready!");
    EXPECT_EQ(Data()->state.isSessionRewardClaimed, 1);
    EXPECT_EQ(Popup()->animGiftbox->CurrentState(), "ready");  // the wobble
    const float stopped = Data()->state.timeOnline;
    StepSeconds(5.0);
    EXPECT_EQ(Data()->state.timeOnline, stopped);
}

TEST_F(SessionRewards, RewardsAreClaimedInAnyOrderEachOnceAndTheThirdHidesTheGiftBox) {
    StartYard();
    StepSeconds(60.5);
    Open();
    // Both rewards the clock has reached can be claimed; the third cannot yet.
    EXPECT_TRUE(Row(0)->buttonClaim->interactable);
    EXPECT_TRUE(Row(1)->buttonClaim->interactable);
    EXPECT_FALSE(Row(2)->buttonClaim->interactable);
    // The yard earns meanwhile: the claims are measured against the money just before.
    double before = Ui()->state.moneyTotal;
    Click(Row(1)->buttonClaim);
    EXPECT_NEAR(Ui()->state.moneyTotal - before, 2000.0, 150.0);
    EXPECT_EQ(Data()->state.listSessionClaim[1], 1);
    EXPECT_EQ(Data()->state.numSessionRewardClaimed, 1);
    EXPECT_NEAR(Data()->state.timeOnline, 0.0f, 0.05f);
    EXPECT_EQ(Data()->state.isSessionRewardClaimed, 0);
    before = Ui()->state.moneyTotal;
    Row(1)->OnClaim();  // once only
    EXPECT_EQ(Ui()->state.moneyTotal, before);
    // The first reward, passed over, is counted down next.
    StepFrames(1);
    EXPECT_EQ(Countdown(), "01:00");
    EXPECT_TRUE(Row(0)->imageBGCurrent->ActiveSelf());
    StepSeconds(60.5);
    before = Ui()->state.moneyTotal;
    Click(Row(0)->buttonClaim);
    EXPECT_NEAR(Ui()->state.moneyTotal - before, 1000.0, 150.0);
    EXPECT_TRUE(Row(0)->imageClaimed->ActiveSelf());
    StepSeconds(120.5);
    EXPECT_TRUE(GiftBox());
    before = Ui()->state.moneyTotal;
    Click(Row(2)->buttonClaim);
    EXPECT_NEAR(Ui()->state.moneyTotal - before, 5000.0, 150.0);
    EXPECT_EQ(Data()->state.numSessionRewardClaimed, 3);
    EXPECT_FALSE(GiftBox());
}

TEST_F(SessionRewards, ADayWithItsThreeClaimsKeepsTheGiftBoxHiddenAndANewDayStartsAgain) {
    Today();
    savedInts.push_back({"numSRClaimed", 3});
    for (int i = 0; i < 3; ++i) {
        savedInts.push_back({"sessionClaim" + std::to_string(i), 1});
    }
    StartYard();
    EXPECT_FALSE(GiftBox());

    // The next day: everything from the first reward again, stored with the new date at once,
    // so a game killed before its next save does not read yesterday's claims.
    clock.Advance(24.0 * 3600.0);
    Restart(false);
    savedInts.clear();
    StartYard();
    EXPECT_TRUE(GiftBox());
    EXPECT_EQ(Data()->state.numSessionRewardClaimed, 0);
    EXPECT_EQ(store->GetInt("numSRClaimed", -1), 0);
    EXPECT_EQ(store->GetInt("sessionClaim0", -1), 0);
    EXPECT_EQ(store->GetInt("day", 0), 2);
    Restart(false);
    StartYard();
    EXPECT_TRUE(GiftBox());
    EXPECT_EQ(Data()->state.listSessionClaim[2], 0);
    EXPECT_EQ(Countdown(), "01:00");
}

}  // namespace
}  // namespace qf::test
