// The crew and reward screens of the real yard, drawn: the captain popup, the managers screen
// and the time-online rewards. QF_RENDER_OUT keeps the pictures.
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/platform/DriverLeakScope.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "render/RenderFixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace qftest {
namespace {

// Opens one screen of the yard at a time, draws it and counts the pixels near a colour that screen
// should show, so a missing panel or button gives too low a count. Shoot makes a new engine and
// store for each picture, which is why the actions passed to it look up the game's singletons
// themselves: the scene is loaded inside Shoot. Keep runs before the check, so a failing picture
// can still be looked at.
constexpr glm::ivec2 kSize{540, 960};

int CountNear(const eng::RgbaImage& image, glm::ivec3 rgb, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.Pixel(x, y);
            // Each channel is compared by itself and alpha is ignored. For {69, 204, 82} with
            // tolerance 14, red may be 55 to 83, green 190 to 218 and blue 68 to 96. The bytes
            // widen to int before the subtraction, so a darker pixel gives a negative difference
            // and does not wrap.
            count += std::abs(p[0] - rgb.r) <= tolerance && std::abs(p[1] - rgb.g) <= tolerance &&
                             std::abs(p[2] - rgb.b) <= tolerance
                         ? 1
                         : 0;
        }
    }
    return count;
}

struct CrewScreens : RenderFixture {
    // Plays the first yard for a while from a save past the first-run lesson, does `act`, plays
    // on and draws.
    eng::RgbaImage Shoot(const std::function<void()>& act, double before = 2.0,
                         double after = 1.0) {
        eng::Engine engine;
        eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(), engine.log);
        eng::FixedClock clock;
        // Written before the scene loads, so the yard finds the lesson already past when it
        // starts.
        store.SetInt("tutorialStep", 4);
        PrepareGameEngine(engine, store, clock, kSize);
        content::RegisterScenes(engine);
        engine.LoadSceneNow(content::SceneIndex::kYardMap0);
        eng::HeadlessLoop::Run(engine, before);
        act();
        // The action only starts a screen opening; this time lets it settle before the frame is
        // drawn.
        eng::HeadlessLoop::Run(engine, after);
        eng::FrameRenderer frames(GetRenderer());
        eng::DriverLeakScope driverDraw;
        return frames.Capture(engine, kSize);
    }
};

TEST_F(CrewScreens, TheCaptainPopupShowsItsCaptainAndTheHireButton) {
    const eng::RgbaImage image = Shoot(
        [] { qf::PopupCaptain::Instance()->Open(*qf::OperatorManager::Instance()->Captain(0)); });
    Keep(image, "captain_popup");
    // The picture has 540 x 960 = 518400 pixels, so 3000 is about 0.6 percent of it: a floor well
    // under the whole picture, not an exact size.
    EXPECT_GT(CountNear(image, {69, 204, 82}, 14), 3000) << "the green hire button";
}

TEST_F(CrewScreens, TheManagersScreenListsTheFourSlots) {
    const eng::RgbaImage image = Shoot([] { qf::GameUIManager::Instance()->OnClickManager(); });
    Keep(image, "managers");
    EXPECT_GT(CountNear(image, {242, 247, 255}, 8), 20000) << "the slot rows";
}

TEST_F(CrewScreens, TheRewardsPopupShowsItsThreeCards) {
    // Plays 310 seconds, a little over five minutes, before the click, so the time-online rewards
    // are drawn with that much play behind them.
    const eng::RgbaImage image =
        Shoot([] { qf::GameUIManager::Instance()->OnClickSessionReward(); }, 310.0, 1.0);
    Keep(image, "session_rewards");
    EXPECT_GT(CountNear(image, {242, 247, 255}, 8), 20000) << "the cards";
}

TEST_F(CrewScreens, TheMapListShowsEachYardsPictureAndTheComingSoonCard) {
    const eng::RgbaImage bottom = Shoot([] { qf::GameUIManager::Instance()->OnClickMap(); });
    Keep(bottom, "maps");
    EXPECT_GT(CountNear(bottom, {92, 107, 133}, 6), 5000) << "the coming-soon picture";
    // A second Shoot starts again from a new engine, so the list has to be opened again before it
    // can be scrolled.
    const eng::RgbaImage top = Shoot([] {
        qf::GameUIManager::Instance()->OnClickMap();
        // Position 1 is the top of the list, where the first yard is expected; the picture before
        // leaves the list where it opens.
        qf::GameUIManager::Instance()->mapScroll->SetVerticalNormalizedPosition(1.0f);
    });
    Keep(top, "maps_top");
    EXPECT_GT(CountNear(top, {41, 133, 219}, 6), 2000) << "the first yard's sea";
}

}  // namespace
}  // namespace qftest
