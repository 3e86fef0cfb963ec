/*
 * Tests the simulated advertisement service without any real screen. Advertisements made by the
 * service report through callbacks, which the fixture gathers as tagged strings in one list, while
 * a recording presenter notes what the service asks to be drawn. Tests adjust the settings, call
 * Start, and then move time on with Run. Most events are delivered during an engine step, so a
 * check usually follows at least one frame.
 */
#include "engine/ads/SimulatedAdService.hpp"
#include "engine/core/Engine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::AdKind;
using eng::AdSettings;
using eng::AdState;
using eng::Advert;
using eng::SimulatedAdService;

constexpr float kDt = 1.0f / 60.0f;

// Writes down what the service asks of the screen.
struct RecordingPresenter : eng::AdPresenter {
    // The seconds are cut to a whole number for the text, so a 5.0 second countdown is recorded as
    // 5.
    void Open(AdKind kind, const std::string& unit, float seconds,
              std::function<void()> close) override {
        calls.push_back(std::string("open ") + eng::AdKindName(kind) + " " + unit + " " +
                        std::to_string(static_cast<int>(seconds)));
        // Kept so that a test can play the part of the close button by calling it.
        onClose = std::move(close);
    }
    // Only the latest value is kept; recording every update would swamp the call list that tests
    // compare exactly.
    void SetCountdown(float seconds) override { lastCountdown = seconds; }
    void EnableClose() override { calls.push_back("close button"); }
    void Close() override { calls.push_back("close"); }
    void ShowBanner(const std::string& unit, eng::BannerPosition position) override {
        calls.push_back("banner " + unit +
                        (position == eng::BannerPosition::Top ? " top" : " bottom"));
    }
    void HideBanner() override { calls.push_back("hide banner"); }

    std::vector<std::string> calls;
    std::function<void()> onClose;
    // Negative until the service first sends a countdown.
    float lastCountdown = -1.0f;
};

// The service is declared after the engine and the presenter it uses, so it is destroyed before
// them.
struct AdFixture : ::testing::Test {
    AdFixture() {
        settings.loadDelaySeconds = 1.5f;
        settings.loadFailureRate = 0.0f;
        settings.rewardedCountdownSeconds = 5.0f;
        settings.interstitialCountdownSeconds = 3.0f;
    }
    void Start(bool withPresenter = true) {
        // The settings are handed over here, so a test changes them before this call. Calling it
        // again replaces the service with a new one on the same engine.
        service =
            std::make_unique<SimulatedAdService>(settings, withPresenter ? &presenter : nullptr);
        service->AttachTo(engine);
    }
    // Subscribes every event of the advertisement to the event list, tagged.
    void Listen(Advert& ad, const std::string& tag) {
        // The tag is copied into each callback because the callbacks outlive this call.
        ad.onLoaded = [this, tag] { events.push_back(tag + " loaded"); };
        ad.onFailedToLoad = [this, tag](const std::string&) {
            events.push_back(tag + " failed to load");
        };
        ad.onOpening = [this, tag] { events.push_back(tag + " opening"); };
        ad.onFailedToShow = [this, tag](const std::string& m) {
            events.push_back(tag + " failed to show: " + m);
        };
        ad.onUserEarnedReward = [this, tag](const eng::AdReward&) {
            events.push_back(tag + " reward");
        };
        ad.onClosed = [this, tag] { events.push_back(tag + " closed"); };
    }
    void Run(float seconds) {
        // Adding one half rounds to the nearest frame; plain truncation could lose one when the
        // division lands just below a whole number. 1.4 s gives 84 frames and 0.1 s gives 6.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) {
            engine.Step(kDt);
        }
    }

    eng::Engine engine;
    AdSettings settings;
    RecordingPresenter presenter;
    std::unique_ptr<SimulatedAdService> service;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(AdFixture, ARewardedAdLoadsAfterTheDelayAndRewardsBeforeItCloses) {
    Start();
    auto ad = service->CreateRewarded(settings.rewardedUnitId);
    Listen(*ad, "r");
    ad->Load();
    EXPECT_EQ(ad->State(), AdState::Loading);
    Run(1.4f);
    EXPECT_FALSE(ad->IsLoaded());
    // 84 and 6 frames make 90, exactly the 1.5 s load delay.
    Run(0.1f);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events, Events{"r loaded"});

    ad->Show();
    EXPECT_TRUE(events.size() == 1);  // events wait for the engine frame
    Run(kDt);
    EXPECT_EQ(events, (Events{"r loaded", "r opening"}));
    EXPECT_EQ(ad->State(), AdState::Showing);
    ASSERT_FALSE(presenter.calls.empty());
    EXPECT_EQ(presenter.calls[0], "open rewarded " + settings.rewardedUnitId + " 5");

    service->CloseShowing();  // the close button is not there yet
    // 288 frames here and 12 below add up to the 5 s countdown, so the reward must fall in the
    // second stretch.
    Run(4.8f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_GT(presenter.lastCountdown, 0.0f);
    Run(0.2f);
    EXPECT_EQ(events, (Events{"r loaded", "r opening", "r reward"}));
    EXPECT_EQ(presenter.calls.back(), "close button");
    Run(10.0f);  // no close without the button
    EXPECT_EQ(events.size(), 3u);

    // Pressing the button only asks for the close; the event arrives with the next frame.
    presenter.onClose();
    Run(kDt);
    EXPECT_EQ(events, (Events{"r loaded", "r opening", "r reward", "r closed"}));
    EXPECT_EQ(ad->State(), AdState::Closed);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(service->IsShowing());
}

TEST_F(AdFixture, LoadFailuresFollowTheRateAndReplayFromTheSeed) {
    auto failures = [&](float rate, uint64_t seed) {
        // With no delay, a single frame settles all 400 loads.
        settings.loadDelaySeconds = 0.0f;
        settings.loadFailureRate = rate;
        settings.seed = seed;
        // A new service for every call, so its random sequence starts again from the seed; without
        // that the two runs with seed 7 would differ.
        Start();
        std::string outcome;
        std::vector<std::shared_ptr<Advert>> ads;
        for (int i = 0; i < 400; ++i) {
            auto ad = service->CreateInterstitial("unit");
            ad->onLoaded = [&] { outcome += 'L'; };
            ad->onFailedToLoad = [&](const std::string&) { outcome += 'F'; };
            ad->Load();
            // Holds on to every handle until the frame below has delivered its result.
            ads.push_back(ad);
        }
        Run(kDt);
        return outcome;
    };
    std::string a = failures(0.3f, 7);
    std::string b = failures(0.3f, 7);
    std::string c = failures(0.3f, 8);
    ASSERT_EQ(a.size(), 400u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    auto count = std::count(a.begin(), a.end(), 'F');
    // A rate of 0.3 over 400 loads gives 120 failures on average with a spread of about 9, so
    // these bounds leave some three spreads on either side. The seed is fixed, so the count does
    // not change between runs.
    EXPECT_GT(count, 90);
    EXPECT_LT(count, 150);
    // The ends of the range are exact: at 0 nothing fails and at 1 everything does.
    EXPECT_EQ(failures(0.0f, 7), std::string(400, 'L'));
    EXPECT_EQ(failures(1.0f, 7), std::string(400, 'F'));
}

TEST_F(AdFixture, ShowingWhatIsNotLoadedOrWhileAnotherShowsFails) {
    Start();
    auto first = service->CreateInterstitial("unit-a");
    auto second = service->CreateInterstitial("unit-b");
    Listen(*first, "a");
    Listen(*second, "b");
    second->Show();
    Run(kDt);
    // The refusal comes as an event on the next frame, not as an exception or a return value.
    EXPECT_EQ(events, Events{"b failed to show: The advertisement is not loaded"});

    events.clear();
    first->Load();
    second->Load();
    Run(1.5f);
    first->Show();
    // Asked for in the same frame as the first, which has already claimed the screen.
    second->Show();
    Run(kDt);
    EXPECT_EQ(events, (Events{"a loaded", "b loaded", "a opening",
                              "b failed to show: Another advertisement is on screen"}));
    EXPECT_TRUE(second->IsLoaded());  // still good for later
    // Runs out the interstitial's 3 s countdown, so that closing is allowed.
    Run(3.0f);
    presenter.onClose();
    Run(kDt);
    EXPECT_EQ(events.back(), "a closed");  // an interstitial grants no reward
}

TEST_F(AdFixture, AnAdOnScreenKeepsReportingAfterTheGameReplacesItsHandle) {
    Start();
    std::shared_ptr<Advert> current = service->CreateRewarded("unit");
    Listen(*current, "old");
    current->Load();
    Run(1.5f);
    // The handle is replaced while this one is still on screen, so the service itself has to keep
    // the advertisement and its callbacks alive until it closes.
    current->Show();
    // The wrapper asks for a fresh one at once and drops the one on screen.
    current = service->CreateRewarded("unit");
    Listen(*current, "new");
    current->Load();
    Run(5.0f);
    presenter.onClose();
    Run(kDt);
    // The new load takes 1.5 s and the old countdown 5 s, so the new one reports in the middle of
    // the old one's events.
    EXPECT_EQ(events,
              (Events{"old loaded", "old opening", "new loaded", "old reward", "old closed"}));
    EXPECT_TRUE(current->IsLoaded());
}

TEST_F(AdFixture, BannersShowOnceLoadedAndLeaveWhenDestroyed) {
    Start();
    auto banner = service->CreateBanner("unit-banner");
    Listen(*banner, "banner");
    banner->Load();
    Run(1.5f);
    // No position was passed to CreateBanner, so this also fixes the default as the top.
    EXPECT_EQ(presenter.calls, Events{"banner unit-banner top"});
    banner->Destroy();
    // Checked without a step: the banner is taken down at once.
    EXPECT_EQ(presenter.calls.back(), "hide banner");

    auto early = service->CreateBanner("unit-banner", eng::BannerPosition::Bottom);
    Listen(*early, "early");
    early->Load();
    early->Destroy();  // gone before it loaded: it never shows or reports
    Run(2.0f);
    EXPECT_EQ(events, Events{"banner loaded"});
    // Still the show and hide of the first banner; destroying one that never appeared asks for no
    // second hide.
    EXPECT_EQ(presenter.calls.size(), 2u);
}

TEST_F(AdFixture, WithoutAScreenAnAdClosesItselfWhenItsCountdownEnds) {
    Start(false);
    bool ready = false;
    // Even the ready callback waits for a frame, so callers cannot rely on it having run when this
    // returns.
    service->Initialise([&] { ready = true; });
    EXPECT_FALSE(ready);
    Run(kDt);
    EXPECT_TRUE(ready);

    auto ad = service->CreateRewarded("unit");
    Listen(*ad, "r");
    ad->Load();
    Run(1.5f);
    ad->Show();
    // One frame beyond the 5 s, since showing also needs a step; with no presenter there is no
    // button to wait for, and the close follows the reward by itself.
    Run(5.0f + kDt);
    EXPECT_EQ(events, (Events{"r loaded", "r opening", "r reward", "r closed"}));
}

TEST_F(AdFixture, HandlesOutlivingTheServiceGoQuiet) {
    Start();
    auto ad = service->CreateRewarded("unit");
    service.reset();
    ad->Load();
    ad->Show();
    // Loading fails at once, with no frame run, because no service is left to do it later.
    EXPECT_EQ(ad->State(), AdState::LoadFailed);
    Run(1.0f);  // the engine hook of the gone service does nothing
    EXPECT_TRUE(events.empty());
}

}  // namespace
