// The camera's view of a zone while its upgrade popup is open, over the game's own yards.
#include "content/scenes/RegisterScenes.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/ZoneController.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// The parameter is the index of the scene to load, so the same checks run over both maps.
struct ZoneView : eng::test::HeadlessFixture, ::testing::WithParamInterface<int> {
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    eng::Rect Bounds(const char* name) const {
        return engine->Find(name)->GetComponent<eng::RectTransform>()->ScreenBounds();
    }
};

TEST_P(ZoneView, TheHullShowsBetweenThePopupAndTheLevelPanel) {
    store->SetInt("tutorialStep", 4);
    LoadScene(GetParam());
    StepFrames(1);
    GameUIManager* ui = GameUIManager::Instance();
    PopupUpgrade* popup = PopupUpgrade::Instance();
    // Opens the popup by direct calls, without a press on a building, so the test depends only on
    // the view and not on where a tap lands.
    ui->popupUpgrade->SetActive(true);
    popup->SlideIn(0.3f);
    // The popup counts global zones: the map's first is 3 * map.
    const int first = PopupUpgrade::FirstZone();
    popup->ShowUpgradeZone(first);
    for (int zone = first; zone < first + 3; ++zone) {
        SCOPED_TRACE(zone);
        // The first zone is already shown; stepping before it would leave the loop one zone ahead.
        // On map 1 the loop runs over 3, 4 and 5.
        if (zone > first) {
            popup->OnClickNextZone();
        }
        ASSERT_EQ(popup->currentZone, zone);
        StepSeconds(0.4);
        const glm::vec3 hull = eng::Camera::Main(*engine)->WorldToScreenPoint(
            popup->Zone(zone)->transform->Position());
        const float popupTop = Bounds("PanelUpgrade").max.y;
        const float levelBottom = Bounds("LevelPanel").min.y;
        const float band = levelBottom - popupTop;
        // The hull must lie in the middle half of the free band. With the popup's top at 400 and
        // the level panel's bottom at 800, the band is 400 and the hull must fall between 500 and
        // 700. Should the panels overlap, the band is negative and the two limits cannot both
        // hold, so the test fails.
        EXPECT_GT(hull.y, popupTop + 0.25f * band);
        EXPECT_LT(hull.y, levelBottom - 0.25f * band);
        // Across the screen it is the middle half as well: between 270 and 810 on a width of 1080.
        EXPECT_GT(hull.x, 0.25f * static_cast<float>(engine->screen.width));
        EXPECT_LT(hull.x, 0.75f * static_cast<float>(engine->screen.width));
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ZoneView,
                         ::testing::Values(content::SceneIndex::kYardMap0,
                                           content::SceneIndex::kYardMap1));

}  // namespace
}  // namespace qf::test
