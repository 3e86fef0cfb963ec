// The offers, the ads popup and the house advert over the real yard, drawn.
#include "RenderFixture.hpp"
#include "content/ads/AdsSetup.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/platform/DriverLeakScope.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/PopupAds.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Draws the offers, the popup panels, the investor and the house advert over a loaded yard, and
// checks at three points that the picture differs from an earlier one. Start comes first, as it
// prepares the engine and loads the scene; Run then moves game time on, and Shot draws the frame
// as it stands. One engine lives through the whole test, so each picture builds on the clicks
// before it.
class AdsScreens : public qftest::RenderFixture {
protected:
    static constexpr glm::ivec2 kSize{540, 960};

    void Start() {
        store.SetInt("tutorialStep", 4);  // past the first-run lesson: the offers are on
        PrepareGameEngine(engine, store, clock, kSize);
        eng::AdSettings settings;
        // A short load and no failures let the advert come up within the 1.5 seconds the test runs
        // after asking for it.
        settings.loadDelaySeconds = 0.2f;
        settings.loadFailureRate = 0.0f;
        content::AdsSetup::Ensure(engine, settings);
        content::RegisterScenes(engine);
        engine.LoadSceneNow(1);
        Run(3.0);
    }
    void Run(double seconds) { eng::HeadlessLoop::Run(engine, seconds); }
    eng::RgbaImage Shot(const char* name) {
        eng::FrameRenderer frames(GetRenderer());
        eng::DriverLeakScope driverDraw;
        eng::RgbaImage image = frames.Capture(engine, kSize);
        Keep(image, name);
        return image;
    }
    static bool Differ(const eng::RgbaImage& a, const eng::RgbaImage& b) {
        // One changed byte is enough, so this proves that something changed, not what; the kept
        // pictures show the rest.
        return a.rgba != b.rgba;
    }

    eng::Engine engine;
    // Takes engine.log, so it must be declared after the engine: members are built in the order
    // they are declared.
    eng::KeyValueStore store{std::make_unique<eng::MemoryBackend>(), engine.log};
    eng::FixedClock clock;
};

TEST_F(AdsScreens, OffersPopupAndHouseAdvertDraw) {
    Start();
    qf::AdsManager* ads = qf::AdsManager::Instance();
    qf::PopupAds* popup = qf::PopupAds::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(popup, nullptr);
    const eng::RgbaImage yard = Shot("ads_yard");

    // Every offer in view at once (the game never shows speed and income together) and every
    // booster counting down.
    for (eng::GameObject* offer :
         {ads->speedBoosterObject, ads->completeTestBoosterObject, ads->speedTestBoosterObject}) {
        ads->BoosterAppear(offer);
    }
    ads->ActivateBoosterIncome(15);
    ads->ActivateBoosterSpeedTest();
    ads->ActivateBoosterSpeed();
    // The offers are shown again after the activations, so they are in view beside the countdowns
    // whatever the activations did to them.
    for (eng::GameObject* offer :
         {ads->speedBoosterObject, ads->completeTestBoosterObject, ads->speedTestBoosterObject}) {
        ads->BoosterAppear(offer);
    }
    Run(1.0);
    EXPECT_TRUE(Differ(yard, Shot("ads_offers")));

    popup->OnClickBoosterEarning();
    Run(1.0);
    // Kept as the base for the advert check further down, which must differ from this panel and
    // not just from the bare yard.
    const eng::RgbaImage panel = Shot("ads_popup_income");
    EXPECT_TRUE(Differ(yard, panel));
    popup->OnClickAdsInvestor();
    Run(1.0);
    Shot("ads_popup_investor");
    popup->OnClose();

    // Switched on and set on the third point of its path by hand, so the picture does not wait for
    // it to turn up. The path needs at least three points.
    ads->investorAdsObject->SetActive(true);
    ads->investorAdsObject->transform.SetPosition(ads->listPath[2]);
    Run(0.5);
    Shot("ads_investor");

    popup->OnClickBoosterSpeed();
    Run(1.0);
    popup->WatchAdsx2Speed();
    Run(1.5);
    const eng::RgbaImage advert = Shot("ads_house_advert");
    EXPECT_TRUE(Differ(panel, advert));
    // With the 1.5 seconds above, this is 5.5 seconds after the advert was asked for. The last
    // picture is only kept, not compared.
    Run(4.0);
    Shot("ads_house_advert_close");
}

}  // namespace
