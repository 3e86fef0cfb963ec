/*
 * Writes an exit time into the store, starts the yard and checks the time away that GameManager
 * works out, the money it offers and whether the earnings popup opens. The same offer is then
 * checked when the game regains focus, where a shorter absence is enough and an ad shown in
 * between holds it back once.
 */
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/scenario/yard/YardFixture.hpp"

namespace qf::test {
namespace {

struct OfflineCase {
    double secondsAway;
    int tutorialStep;
    int expectedTime;  // offlineTime, capped
    bool offered;
    double offer;  // 27 % of the rows' 6.25 a second (one worker, 100 a part)
    const char* text;
};

class OfflineOffer : public YardFixture, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineOffer, TheTimeAwayIsCappedAndPaysAShareOfTheRowsIncomeASecond) {
    const OfflineCase c = GetParam();
    savedInts = {{"tutorialStep", c.tutorialStep}};
    // A negative secondsAway puts the exit time in the future, as after the clock was set back.
    store->SetString("exittime", clock.Now().AddSeconds(-c.secondsAway).ToIsoString());
    StartYard();
    StepFrames(1);
    EXPECT_EQ(Game()->offlineTime, c.expectedTime);
    EXPECT_EQ(Ui()->popupEarning->ActiveSelf(), c.offered);
    if (c.offered) {
        EXPECT_DOUBLE_EQ(Game()->moneyOffline, c.offer);
        EXPECT_EQ(Ui()->offlineIncome->text, c.text);
    }
}

// The share is 0.27 * 6.25 = 1.6875 a second: 600 s pay 1012.5, and seven hours, cut from 25200 s
// to 21600, pay 36450. The other rows get no offer: 59 s is too short, tutorial step 1 too early,
// and a negative time is kept as it is.
INSTANTIATE_TEST_SUITE_P(Away, OfflineOffer,
                         ::testing::Values(OfflineCase{7 * 3600.0, 4, 21600, true, 36450.0,
                                                       "36.4K"},
                                           OfflineCase{600.0, 2, 600, true, 1012.5, "1K"},
                                           OfflineCase{59.0, 4, 59, false, 0.0, ""},
                                           OfflineCase{3600.0, 1, 3600, false, 0.0, ""},
                                           OfflineCase{-500.0, 4, -500, false, 0.0, ""}));

using OfflineOfferOnFocus = YardFixture;

TEST_F(OfflineOfferOnFocus, RegainingFocusOffersTwentySecondsAwayUnlessAnAdWasShowing) {
    store->SetString("exittime", clock.Now().AddSeconds(-59.0).ToIsoString());
    StartYard();
    StepFrames(1);
    EXPECT_FALSE(Ui()->popupEarning->ActiveSelf());
    // A save 25 s before the game comes back to the front.
    store->SetString("exittime", clock.Now().AddSeconds(-25.0).ToIsoString());
    // The flag holds back one offer: the first focus clears it without opening the popup, and the
    // second makes the offer.
    Game()->isShowAds = true;
    engine->NotifyFocus(true);
    EXPECT_FALSE(Ui()->popupEarning->ActiveSelf());
    EXPECT_FALSE(Game()->isShowAds);
    engine->NotifyFocus(true);
    EXPECT_TRUE(Ui()->popupEarning->ActiveSelf());
    EXPECT_EQ(Game()->offlineTime, 25);
}

}  // namespace
}  // namespace qf::test
