// Double taps that used to go through: the second tap of a double tap lands on whatever the
// first one put on its spot.
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/ads/PopupAds.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/maps/LevelController.hpp"
#include "game/maps/MapManager.hpp"
#include "tests/scenario/ads/AdsFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Counts the taps the yard gets.
struct YardTaps : eng::Component {
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

// The second map costs 5000 and a wait of 600 s, 100 s shorter per advertisement.
struct DoubleTap : AdsFixture {
    static constexpr double kPrice = 5000.0;
    DoubleTap() { table.Unlock_Map = {{0, 0.0f, 0, 0}, {1, static_cast<float>(kPrice), 600, 100}}; }
    static glm::vec2 Spot(const eng::GameObject* o) {
        return o->GetComponent<eng::RectTransform>()->ScreenBounds().Center();
    }
    // Two taps a frame apart, each a press and a release.
    void TwoTaps(glm::vec2 at) {
        Tap(at);
        Tap(at);
    }
    // A yard object in front of everything else under the screen point.
    YardTaps* YardUnder(glm::vec2 at) {
        const eng::Ray ray = eng::Camera::Main(*engine)->ScreenPointToRay(at);
        eng::GameObject* o = engine->CreateGameObject("UnderTheSpot");
        o->transform.SetPosition(ray.origin + ray.direction * 2.0f);
        o->AddComponent<eng::BoxCollider>()->size = glm::vec3(1.0f);
        return o->AddComponent<YardTaps>();
    }
    bool AdvertShowing() const { return AdWrapper::Instance()->IsShowing(); }
};

TEST_F(DoubleTap, OnAMapsUnlockItBuysOnceAndStartsNoAdvertisement) {
    savedInts.push_back({"operatorUnlock2", 1});
    savedFloats.push_back({"moneyTotal", 12000.0f});
    StartAds();
    Ui()->OnClickMap();
    StepSeconds(0.5);
    LevelController* card = MapManager::Instance()->Card(1);
    ASSERT_TRUE(AdWrapper::Instance()->IsRewardedReady());
    const double before = Ui()->state.moneyTotal;
    const glm::vec2 unlock = Spot(card->buttonUnlock->gameObject);
    TwoTaps(unlock);
    EXPECT_EQ(Data()->state.listMapIsWaitToUnlock[1], 1);
    EXPECT_NEAR(Ui()->state.moneyTotal, before - kPrice, 1.0);
    // The watch button now under the finger took the second tap: it started nothing.
    ASSERT_TRUE(
        card->buttonWatch->gameObject->GetComponent<eng::RectTransform>()->ScreenBounds().Contains(
            unlock));
    StepFrames(2);
    EXPECT_FALSE(AdvertShowing());
    EXPECT_EQ(script->shows, 0);
    // A tap of its own, a moment later, is the player's.
    StepSeconds(0.4);
    Click(card->buttonWatch);
    StepFrames(2);
    EXPECT_TRUE(AdvertShowing());
}

TEST_F(DoubleTap, OnWatchWithNoAdvertisementTheYardBehindTheNoticeGetsNothing) {
    StartAds();
    script->failLoads = true;
    AdWrapper::Instance()->RequestRewardedVideo();
    StepFrames(2);
    ASSERT_FALSE(AdWrapper::Instance()->IsRewardedReady());
    Panels()->OnClickBoosterSpeed();
    StepFrames(1);
    const eng::Transform* watch = Panels()->panelAdsSpeed->transform.Find("Watch");
    ASSERT_NE(watch, nullptr);
    const glm::vec2 at = Spot(watch->gameObject);
    YardTaps* yard = YardUnder(at);
    TwoTaps(at);
    EXPECT_FALSE(Ui()->popupAds->ActiveSelf());
    EXPECT_TRUE(Ui()->popupNoads->ActiveSelf());
    EXPECT_EQ(yard->presses, 0);
    // Past a double tap's time the yard is the player's again.
    StepSeconds(0.4);
    Tap(at);
    EXPECT_EQ(yard->presses, 1);
}

}  // namespace
}  // namespace qf::test
