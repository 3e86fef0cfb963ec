/*
 * Checks the money the game gives outside of work: the level-up reward, offered when the level bar
 * is full, and the offline income, offered at the start after a long absence. Each can be
 * collected plain or multiplied by 2 or 5, and the multiplied buttons pay only after a watched
 * advertisement. Tests set the saved values before StartYard, since the bar and the offline offer
 * are worked out from them. The yard goes on earning while time is stepped, so the money before a
 * collect is read as late as possible.
 */
#include "content/ads/AdsSetup.hpp"
#include "content/ui/FramePopupBuilder.hpp"
#include "engine/ads/AdSettings.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/rewards/PopupLevelUp.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace qf::test {
namespace {

struct Rewards : HudFixture {
    // Works only after StartYard, as the handlers are an object of the yard's scene.
    PopupLevelUp* Handlers() const {
        return engine->Find("PopupHandlers")->GetComponent<PopupLevelUp>();
    }
    eng::Button* CollectButton(eng::GameObject* popup, const char* name) const {
        // The collect buttons are looked up by name in the popup's body, because the level-up and
        // the offline popup use the same button names.
        eng::Transform* body = content::FramePopupBuilder::BodyOf(popup);
        return body->Find(name)->gameObject->GetComponent<eng::Button>();
    }
    // The simulated advertising service, closing each advertisement by itself.
    void Ads(float failureRate) {
        eng::AdSettings settings;
        settings.loadDelaySeconds = 0.1f;
        // 0 lets every advertisement load and 1 lets none load; the short load delay keeps the
        // stepped time small.
        settings.loadFailureRate = failureRate;
        settings.autoClose = true;
        content::AdsSetup::Ensure(*engine, settings);
    }
};

TEST_F(Rewards, TheBarFillsAtTwoNMinusOneSecondsALevelFromWhereItWasSaved) {
    savedInts.push_back({"numLevel", 3});
    savedFloats.push_back({"currentExp", 0.5f});
    StartYard();
    EXPECT_NEAR(Ui()->LevelBarFill(), 0.5f, 0.01f);
    EXPECT_EQ(Ui()->textLevel->text, "Level 3");
    // Level 3 takes 2 × 3 - 1 = 5 s, and half of it is saved, so 2.5 s remain: the button is still
    // hidden at 2.4 s and shown at 2.6 s.
    StepSeconds(2.4);
    EXPECT_FALSE(Ui()->buttonLevelUp->ActiveSelf());
    EXPECT_EQ(Data()->state.statusLevelUp, 0);
    StepSeconds(0.2);
    EXPECT_TRUE(Ui()->buttonLevelUp->ActiveSelf());
    EXPECT_EQ(Data()->state.statusLevelUp, 1);
    EXPECT_FLOAT_EQ(Ui()->LevelBarFill(), 1.0f);
}

TEST_F(Rewards, TheLevelRewardShownIsTheRewardPaid) {
    savedInts.push_back({"numLevel", 3});
    savedInts.push_back({"statusLevelUp", 1});
    StartYard();
    ASSERT_TRUE(Ui()->buttonLevelUp->ActiveSelf());
    // A waiting level-up shows its full bar, not the empty one saved before the fix.
    EXPECT_FLOAT_EQ(Ui()->LevelBarFill(), 1.0f);
    Click(Ui()->buttonLevelUp->GetComponent<eng::Button>());
    EXPECT_TRUE(Ui()->popupLevelUp->ActiveSelf());
    EXPECT_FALSE(Ui()->buttonLevelUp->ActiveSelf());
    EXPECT_EQ(Ui()->textLevel->text, "Level 4");
    // The bar's 5 s at level 3 of 60 plus 8 % of the yard's 6.25 a second.
    const double reward = 5.0 * (60.0 + 0.08 * 6.25);
    ASSERT_DOUBLE_EQ(Data()->IncomePerSecond(), 6.25);
    EXPECT_EQ(Ui()->textLevelReward->text, UnitConverter::Convert(reward));
    EXPECT_EQ(Ui()->LevelBarFill(), 0.0f);

    StepSeconds(0.4);  // the popup has slid in
    // Read after the wait, so what the yard earned while the popup slid in does not count as
    // reward.
    const double before = Ui()->state.moneyTotal;
    Click(CollectButton(Ui()->popupLevelUp, "Collect"));
    EXPECT_DOUBLE_EQ(Ui()->state.moneyTotal - before, reward);
    // The saved level rises with the collect, not with the click that opened the popup.
    EXPECT_EQ(Data()->state.numLevel, 4);
    EXPECT_EQ(Data()->state.statusLevelUp, 0);
    EXPECT_FALSE(Ui()->popupLevelUp->ActiveSelf());
    // The next bar takes 7 s at level 4.
    StepSeconds(6.9);
    EXPECT_FALSE(Ui()->buttonLevelUp->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(Ui()->buttonLevelUp->ActiveSelf());
}

// One way to collect the level reward. The handler is called directly, so the multiplied collects
// pay at once, with no advertisement in between.
struct CollectCase {
    const char* name;
    std::function<void(PopupLevelUp&)> collect;
    double factor;
};

TEST_F(Rewards, TheLevelRewardGrowsWithTheYardsIncome) {
    struct Case {
        int level;
        double income;
        double reward;
    };
    // The reward is (2 × level - 1) × (60 + 8 % of the income a second): level 1 at 1000 a second
    // gives 1 × (60 + 80) = 140, and level 10 multiplies by 19. With no income the 60 remain.
    for (const Case& c :
         {Case{1, 0.0, 60.0}, Case{1, 1000.0, 140.0}, Case{10, 1e12, 19 * (60.0 + 8e10)}}) {
        EXPECT_DOUBLE_EQ(PopupLevelUp::LevelReward(c.level, c.income), c.reward) << c.level;
    }
}

TEST_F(Rewards, LevelOnePaysItsRewardTimesTheCollectsFactor) {
    const CollectCase cases[] = {
        {"x1", [](PopupLevelUp& p) { p.OnClickCollectReward(); }, 1.0},
        {"x2", [](PopupLevelUp& p) { p.Collectx2Reward(); }, 2.0},
        {"x5", [](PopupLevelUp& p) { p.Collectx5Reward(); }, 5.0},
    };
    StartYard();
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each collect raises the level, so it is set back to 1 before the next case.
        Data()->state.numLevel = 1;
        Ui()->OnClickLevelUp();
        const double reward = PopupLevelUp::LevelRewardNow(1);
        EXPECT_EQ(Ui()->textLevelReward->text, UnitConverter::Convert(reward));
        const double before = Ui()->state.moneyTotal;
        c.collect(*Handlers());
        EXPECT_DOUBLE_EQ(Ui()->state.moneyTotal - before, reward * c.factor);
        EXPECT_FALSE(Ui()->popupLevelUp->ActiveSelf());
    }
}

// One button of the offline popup; its name both finds the button and names the test case.
struct OfflineCase {
    const char* button;
    double factor;
    // The x2 and x5 collects pay after a watched advertisement.
    bool advert;
};

struct OfflineIncome : Rewards, ::testing::WithParamInterface<OfflineCase> {
    // Saved seven hours before the clock's now: the offer is capped at six hours.
    void StartAway() {
        // The exit time has to be stored before the yard starts, because the offer is made at the
        // start.
        store->SetString("exittime", clock.Now().AddSeconds(-7.0 * 3600.0).ToIsoString());
        StartYard();
    }
};

TEST_P(OfflineIncome, CollectsPayTheOfferTimesTheirFactorAndClose) {
    const OfflineCase& c = GetParam();
    Ads(0.0f);
    StartAway();
    ASSERT_TRUE(Ui()->popupEarning->ActiveSelf());
    EXPECT_EQ(Game()->offlineTime, 21600);
    // 27 % of the rows' 6.25 a second (one worker, 100 a part) for 21600 s.
    EXPECT_EQ(Game()->moneyOffline, 36450.0);
    // 36 450 is cut to 36.4K, not rounded up to 36.5K.
    EXPECT_EQ(Ui()->offlineIncome->text, "36.4K");
    StepSeconds(0.4);
    // The money effect must be still now, or its playing at the end would not prove that the
    // collect started it.
    ASSERT_FALSE(Ui()->effMoneyUI->IsPlaying());
    double before = Ui()->state.moneyTotal;
    Click(CollectButton(Ui()->popupEarning, c.button));
    double paid = Ui()->state.moneyTotal - before;
    if (c.advert) {
        EXPECT_EQ(paid, 0.0);  // nothing before the advertisement was watched
        EXPECT_TRUE(Ui()->popupEarning->ActiveSelf());
        // The yard's parts pay meanwhile; the frame that closes the popup pays the collect.
        for (int f = 0; f < 600 && Ui()->popupEarning->ActiveSelf(); ++f) {
            // Overwritten every frame, so paid covers only the frame in which the popup closes. If
            // it never closes, the loop gives up after 600 frames and the check for a closed popup
            // fails.
            before = Ui()->state.moneyTotal;
            StepFrames(1);
        }
        paid = Ui()->state.moneyTotal - before;
    }
    EXPECT_GE(paid, 36450.0 * c.factor);
    // The 500 leave room for parts the yard sells in the same frame as the collect.
    EXPECT_LE(paid, 36450.0 * c.factor + 500.0);
    EXPECT_FALSE(Ui()->popupEarning->ActiveSelf());
    StepFrames(1);
    EXPECT_TRUE(Ui()->effMoneyUI->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Collects, OfflineIncome,
                         ::testing::Values(OfflineCase{"Collect", 1.0, false},
                                           OfflineCase{"Collect2", 2.0, true},
                                           OfflineCase{"Collect5", 5.0, true}),
                         [](const ::testing::TestParamInfo<OfflineCase>& info) {
                             return std::string(info.param.button);
                         });

TEST_F(Rewards, TheMultipliedLevelCollectsPayNothingWithoutAWatchedAdvertisement) {
    Ads(1.0f);  // no advertisement ever loads
    StartYard();
    Data()->state.numLevel = 1;
    Ui()->OnClickLevelUp();
    // Long enough for the loads to fail after their 0.1 s delay and for the popup to slide in.
    StepSeconds(1.0);
    for (const char* button : {"Collect2", "Collect5"}) {
        Click(CollectButton(Ui()->popupLevelUp, button));
        EXPECT_TRUE(Ui()->popupNoads->ActiveSelf());
        // The notice hides after 3 s. Without this wait the second button could pass on the notice
        // left by the first.
        StepSeconds(3.5);
    }
    EXPECT_EQ(Data()->state.numLevel, 1);
    EXPECT_TRUE(Ui()->popupLevelUp->ActiveSelf());
}

TEST_F(Rewards, TheNoAdvertisementNoticeHidesItselfAfterThreeSeconds) {
    StartYard();
    const std::pair<const char*, std::function<void()>> notices[] = {
        {"level popup", [this] { Handlers()->FailToLoadAds(); }},
        {"HUD", [this] { Ui()->FailToLoadAds(); }},
    };
    // Both ways of failing show the same notice. Each pass ends with it hidden, so the next one
    // starts afresh.
    for (const auto& [name, fail] : notices) {
        SCOPED_TRACE(name);
        fail();
        EXPECT_TRUE(Ui()->popupNoads->ActiveSelf());
        StepSeconds(2.9);
        EXPECT_TRUE(Ui()->popupNoads->ActiveSelf());
        StepSeconds(0.2);
        EXPECT_FALSE(Ui()->popupNoads->ActiveSelf());
    }
}

TEST_F(Rewards, AShortAbsenceOffersNothing) {
    // 59 s away is too short for an offer, while the seven hours of StartAway bring one.
    store->SetString("exittime", clock.Now().AddSeconds(-59.0).ToIsoString());
    StartYard();
    EXPECT_FALSE(Ui()->popupEarning->ActiveSelf());
}

}  // namespace
}  // namespace qf::test
