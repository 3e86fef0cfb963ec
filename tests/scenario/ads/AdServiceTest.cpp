/*
 * Drives rewarded and interstitial adverts from request to callback, mostly over a scripted
 * service whose outcome the test picks, and once over the simulated service with its on-screen
 * house advert. StartWithScript hands the service to the wrapper before the yard starts, then
 * steps two frames so that an advert is loaded. A typical test passes Earn and End as callbacks,
 * settles the advert through the script and steps frames before it reads the two counters.
 */
#include "content/ads/AdsSetup.hpp"
#include "content/ads/HouseAdvert.hpp"
#include "engine/ads/AdPresenter.hpp"
#include "engine/ads/SimulatedAdService.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/hud/GameUIManager.hpp"
#include "tests/scenario/ads/ScriptedAdService.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

namespace qf::test {

namespace {

// The wrapper over a scripted service, in the test yard.
class AdWrapperTest : public HudFixture {
protected:
    void StartWithScript() {
        auto owned = std::make_unique<ScriptedAdService>();
        // The raw pointer is taken before the move gives ownership away, so it is good only while
        // the new owner keeps the service alive.
        script = owned.get();
        AdWrapper::Ensure(*engine, eng::AdSettings{}, std::move(owned), nullptr);
        StartYard();
        StepFrames(2);  // started, loaded
    }
    AdWrapper* Ads() const { return AdWrapper::Instance(); }

    ScriptedAdService* script = nullptr;
    // Both counters add up over the whole test. One that runs several cases must zero them itself,
    // or the second case would read ended as 2.
    int earned = 0;
    int ended = 0;
    std::function<void()> Earn() {
        return [this] { ++earned; };
    }
    std::function<void()> End() {
        return [this] { ++ended; };
    }
};

}  // namespace

TEST_F(AdWrapperTest, AWatchedAdvertPaysOnceWhenItCloses) {
    StartWithScript();
    ASSERT_TRUE(Ads()->IsRewardedReady());
    EXPECT_TRUE(Ads()->ShowRewardedAdPlz(Earn(), End()));
    StepFrames(3);
    EXPECT_TRUE(Ads()->IsShowing());
    EXPECT_EQ(earned, 0);
    script->Finish();
    StepFrames(1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Ads()->IsShowing());
    // Ten more frames would show up a second payment for the same advert.
    StepFrames(10);
    EXPECT_EQ(earned, 1);
    // A fresh one was loading meanwhile.
    EXPECT_TRUE(Ads()->IsRewardedReady());
}

TEST_F(AdWrapperTest, ASkippedOrFailedAdvertPaysNothing) {
    struct Case {
        const char* name;
        bool failShow;
    };
    for (const Case& c : {Case{"skipped", false}, Case{"failed to show", true}}) {
        SCOPED_TRACE(c.name);
        Restart(false);
        StartWithScript();
        earned = ended = 0;
        // Set after StartWithScript, which has just replaced the service; script from the earlier
        // round no longer applies.
        script->failShows = c.failShow;
        Ads()->ShowRewardedAdPlz(Earn(), End());
        StepFrames(1);
        // A reward reported for other adverts (the fresh one loading) is not this one's.
        script->EarnForOthers();
        script->Skip();
        StepFrames(2);
        EXPECT_EQ(earned, 0);
        EXPECT_EQ(ended, 1);
        // The notice belongs to an advert that could not be shown. A player who skipped one gets
        // no notice.
        EXPECT_EQ(Ui()->popupNoads->ActiveSelf(), c.failShow);
    }
}

TEST_F(AdWrapperTest, NoLoadedAdvertShowsTheNoticeForThreeSeconds) {
    auto owned = std::make_unique<ScriptedAdService>();
    // The flag must be set before the service is handed over. StartWithScript would have stepped
    // its loading frames already.
    owned->failLoads = true;
    script = owned.get();
    AdWrapper::Ensure(*engine, eng::AdSettings{}, std::move(owned), nullptr);
    StartYard();
    StepFrames(2);
    EXPECT_FALSE(Ads()->ShowRewardedAdPlz(Earn(), End()));
    // The end callback has run before any frame is stepped, so a caller waiting on it is not left
    // hanging when nothing opens.
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Ui()->popupNoads->ActiveSelf());
    // 2.9 s, then 0.2 s more, puts the two checks on either side of the three seconds.
    StepSeconds(2.9);
    EXPECT_TRUE(Ui()->popupNoads->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(Ui()->popupNoads->ActiveSelf());
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(script->shows, 0);
}

TEST_F(AdWrapperTest, TheInterstitialReportsItsEnd) {
    StartWithScript();
    ASSERT_TRUE(Ads()->IsInterstitialReady());
    EXPECT_TRUE(Ads()->InterstitialAdPlz(End()));
    StepFrames(2);
    EXPECT_EQ(ended, 0);
    script->Skip();
    StepFrames(1);
    EXPECT_EQ(ended, 1);
}

TEST_F(AdWrapperTest, OneWrapperHoweverOftenTheYardLoads) {
    content::AdsSetup::Ensure(*engine);
    StartYard();
    AdWrapper* first = Ads();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) {
        LoadScene(kSceneIndex);
        content::AdsSetup::Ensure(*engine);
        StepFrames(2);
    }
    EXPECT_EQ(Ads(), first);
    int wrappers = 0;
    // The pointer check above would miss a second wrapper that never became the instance, so the
    // components are counted too.
    for (const auto& object : engine->Objects()) {
        wrappers += object->GetComponent<AdWrapper>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(wrappers, 1);
}

// The house advert over the local service: the close button comes with the end of the
// countdown, and only closing it pays.
TEST_F(AdWrapperTest, TheHouseAdvertCountsDownToItsCloseButton) {
    eng::AdSettings settings;
    settings.loadFailureRate = 0.0f;
    // A delay of 0.5 s with a failure rate of 0 means the 0.6 s stepped below is enough for a
    // loaded advert.
    settings.loadDelaySeconds = 0.5f;
    settings.rewardedCountdownSeconds = 5.0f;
    content::AdsSetup::Ensure(*engine, settings);
    StartYard();
    StepSeconds(0.6);
    ASSERT_TRUE(Ads()->IsRewardedReady());
    Ads()->ShowRewardedAdPlz(Earn(), End());
    StepFrames(1);
    // The cast is unchecked. It holds because this test sets up through AdsSetup and not with a
    // ScriptedAdService.
    auto* service = static_cast<eng::SimulatedAdService*>(Ads()->Service());
    ASSERT_TRUE(service->IsShowing());
    eng::GameObject* cover = engine->Find("HouseAdvert");
    ASSERT_NE(cover, nullptr);
    eng::GameObject* close = cover->transform.Find("Cover")->Find("Close")->gameObject;
    // One frame plus 4.5 s is still short of the 5 s countdown; the next 0.6 s takes it to about
    // 5.1 s.
    StepSeconds(4.5);
    EXPECT_FALSE(close->ActiveSelf());
    StepSeconds(0.6);
    EXPECT_EQ(earned, 0);
    ASSERT_TRUE(close->ActiveSelf());
    Click(close->GetComponent<eng::Button>());
    StepFrames(2);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(engine->Find("HouseAdvert"), nullptr);
}

}  // namespace qf::test
