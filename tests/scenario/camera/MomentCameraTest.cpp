/*
 * Loads the real first yard headless and checks when the moment camera leaves its resting view for
 * a ship or a zone, and when it gives the view back. SetUp brings the yard to a state where a
 * follow may start and puts a plain object at the test berth. The tests then call the camera's
 * On... hooks directly, step the time and judge by IsAway, the rig's position and the object's
 * place on screen. A launch or a buyer takes the camera out; the test or the sale that follows
 * starts the hold that ends at home.
 */
#include "content/scenes/RegisterScenes.hpp"
#include "content/yard/YardMap0.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/camera/CameraHandler.hpp"
#include "game/camera/MomentCamera.hpp"
#include "game/hud/GameUIManager.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <glm/geometric.hpp>

namespace {

using qf::MomentCamera;

class Moments : public eng::test::HeadlessFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    void SetUp() override {
        HeadlessFixture::SetUp();
        // Stored before the scene loads, so that the yard starts with the tutorial already at step
        // 4.
        store->SetInt("tutorialStep", 4);
        LoadScene(content::SceneIndex::kYardMap0);
        StepSeconds(1.5);  // past the start zoom
        handler = qf::CameraHandler::Instance();
        moments = MomentCamera::Instance();
        camera = eng::Camera::Main(*engine);
        ASSERT_TRUE(handler && moments && camera);
        // A ship at the sale yard's test berth, far from the resting view.
        ship = engine->CreateGameObject("Ship");
        ship->transform.SetPosition(qf::YardMap0::Layout().saleYard.testPlace);
        // A launch too soon after a touch leaves the camera where it is, so the idle time is used
        // up here once for all the tests.
        StepSeconds(MomentCamera::kIdleSeconds);
    }

    // Depth is left out: two rigs count as equal when they agree in x and y.
    glm::vec2 Rig() const {
        const glm::vec3& at = handler->gameObject->transform.localPosition;
        return {at.x, at.y};
    }
    // How far from the screen's middle the ship is drawn, in pixels.
    float ShipOffCentre() const {
        // The vec2 cast drops the depth. A ship drawn at (840, 560) is (300, -400) from the
        // middle, which gives 500 pixels.
        const glm::vec3 seen = camera->WorldToScreenPoint(ship->transform.Position());
        return glm::length(glm::vec2(seen) - glm::vec2(540.0f, 960.0f));
    }

    qf::CameraHandler* handler = nullptr;
    MomentCamera* moments = nullptr;
    eng::Camera* camera = nullptr;
    eng::GameObject* ship = nullptr;
};

TEST_F(Moments, ALaunchedShipIsFollowedThroughItsTestAndSaleAndTheCameraComesHome) {
    const glm::vec2 home = Rig();
    const float away = ShipOffCentre();
    moments->OnLaunch(*ship);
    StepSeconds(3.0);
    EXPECT_LT(ShipOffCentre(), away * 0.2f);
    // Right of the middle, clear of the offers at the screen's left edge.
    EXPECT_NEAR(camera->WorldToScreenPoint(ship->transform.Position()).x,
                540.0f + MomentCamera::kSubjectRight * 1080.0f, 20.0f);
    moments->OnTest(*ship);
    // The longest return plus half a second bounds the way home from any distance, so the check
    // doesn't depend on where the berth lies.
    StepSeconds(MomentCamera::kHoldTest + MomentCamera::kLongestReturn + 0.5);
    EXPECT_FALSE(moments->IsAway());
    EXPECT_LT(glm::length(Rig() - home), 0.1f);

    // The same ship's buyer brings the camera back for the sale, and home after it.
    moments->OnBuyer(*ship);
    StepSeconds(3.0);
    EXPECT_LT(ShipOffCentre(), away * 0.2f);
    moments->OnSold(*ship);
    StepSeconds(MomentCamera::kHoldSale + MomentCamera::kLongestReturn + 0.5);
    EXPECT_FALSE(moments->IsAway());
    EXPECT_LT(glm::length(Rig() - home), 0.1f);

    // A rest before the next ship's story.
    moments->OnLaunch(*ship);
    // Read without stepping a frame: the refusal must come from OnLaunch itself.
    EXPECT_FALSE(moments->IsAway());
}

TEST_F(Moments, ATouchHandsTheCameraToThePlayerWhereItIs) {
    moments->OnLaunch(*ship);
    StepSeconds(1.0);
    ASSERT_TRUE(moments->IsAway());
    Press({540.0f, 1000.0f}, 0);
    // The press needs a frame to reach the camera; only then is the rig's position the one the
    // player took over.
    StepFrames(1);
    const glm::vec2 taken = Rig();
    Release({540.0f, 1000.0f}, 0);
    StepSeconds(2.0);
    EXPECT_FALSE(moments->IsAway());
    // The narrow tolerance rules out both a further follow and a slow drift home during the two
    // seconds.
    EXPECT_LT(glm::length(Rig() - taken), 1e-3f);
    // Its sale no longer pulls the camera away.
    moments->OnBuyer(*ship);
    EXPECT_FALSE(moments->IsAway());
}

TEST_F(Moments, NoFollowSoonAfterATouchAndAPopupSendsTheCameraHome) {
    const glm::vec2 home = Rig();
    Press({540.0f, 1000.0f}, 0);
    StepFrames(1);
    Release({540.0f, 1000.0f}, 0);
    StepSeconds(1.0);
    moments->OnLaunch(*ship);
    EXPECT_FALSE(moments->IsAway());

    StepSeconds(MomentCamera::kIdleSeconds);
    moments->OnLaunch(*ship);
    StepSeconds(1.0);
    ASSERT_TRUE(moments->IsAway());
    qf::GameUIManager::Instance()->popupSetting->SetActive(true);
    // One frame is enough: a popup puts the rig back at once instead of letting it glide.
    StepFrames(1);
    EXPECT_FALSE(moments->IsAway());
    EXPECT_LT(glm::length(Rig() - home), 0.1f);
}

}  // namespace

TEST_F(Moments, AZoneOpenedIsShownOnceItsPopupClosesAndTheCameraComesHome) {
    const glm::vec2 home = Rig();
    eng::GameObject* zone = engine->CreateGameObject("Zone");
    zone->transform.SetPosition(qf::YardMap0::Layout().zones[2].shipPosition);
    const auto offCentre = [&] {
        const glm::vec3 seen = camera->WorldToScreenPoint(zone->transform.Position());
        return glm::length(glm::vec2(seen) - glm::vec2(540.0f, 960.0f));
    };
    const float away = offCentre();
    eng::GameObject* popup = qf::GameUIManager::Instance()->popupUpgrade;
    popup->SetActive(true);
    // The request arrives while the popup is open and has to be remembered, because nothing
    // repeats it after the popup closes.
    moments->OnZoneOpened(*zone);
    StepSeconds(2.0);
    EXPECT_FALSE(moments->IsAway());  // the popup still needs the player

    popup->SetActive(false);
    StepSeconds(MomentCamera::kZoneIdleSeconds + 3.0);
    EXPECT_LT(offCentre(), away * 0.2f);
    StepSeconds(MomentCamera::kHoldZone + MomentCamera::kLongestReturn);
    EXPECT_FALSE(moments->IsAway());
    EXPECT_LT(glm::length(Rig() - home), 0.1f);

    // A bot's yard is held still.
    moments->followsShips = false;
    // The flag holds back zones as well as ships, whatever its name says.
    moments->OnZoneOpened(*zone);
    StepSeconds(3.0);
    EXPECT_FALSE(moments->IsAway());
}
