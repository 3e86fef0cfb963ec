// Opening the second map from the map list and coming back, over the game's own yards.
#include "content/scenes/RegisterScenes.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/maps/LevelController.hpp"
#include "game/maps/MapManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

struct MapSwitch : eng::test::HeadlessFixture {
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }
    static CaptainController* Captain(int slot) {
        return OperatorManager::Instance()->Captain(slot);
    }
    // Parts built and paid on the zone's hull: what a save keeps.
    static int Parts(int zone) { return *GameManager::Instance()->ShipPartsCompleted(zone); }
    void OpenMap(int map) {
        GameUIManager::Instance()->OnClickMap();
        StepFrames(1);
        MapManager::Instance()->Card(map)->OnClickOpenLevel();
        StepFrames(2);
    }
};

TEST_F(MapSwitch, EachMapKeepsItsHullsLevelsCaptainsAndSaleYard) {
    store->SetInt("tutorialStep", 4);
    store->SetInt("numMapUnlocked", 2);
    store->SetInt("levelEarning0", 5);
    store->SetInt("levelEarning3", 7);
    store->SetInt("levelSalePrice0", 3);
    store->SetInt("levelSalePrice1", 2);
    store->SetInt("hireCaptain0", 1);
    store->SetInt("captainID0", 2);
    store->SetInt("hireCaptain7", 1);
    store->SetInt("captainID7", 2);  // the same captain may work on the other map
    LoadScene(content::SceneIndex::kYardMap0);
    StepSeconds(20.0);
    const int built0 = Parts(0);
    ASSERT_GT(built0, 0);
    EXPECT_TRUE(Captain(0)->IsHired());
    // A tap on the first foreman in the yard opens the captain popup.
    StepSeconds(1.0);  // the opening zoom is over
    // It stands in view, clear of the workshop's and the zone's tap boxes.
    const glm::vec3 at = eng::Camera::Main(*engine)->WorldToScreenPoint(
        Captain(0)->gameObject->transform.Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, static_cast<float>(engine->screen.width));
    EXPECT_GT(at.y, 300.0f);  // above the bottom menu
    EXPECT_LT(at.y, static_cast<float>(engine->screen.height));
    TapWorld(Captain(0)->gameObject->transform.Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NE(PopupCaptain::Instance()->GetState(), PopupCaptain::State::Closed);
    EXPECT_EQ(PopupCaptain::Instance()->zone, 0);
    StepSeconds(1.0);
    PopupCaptain::Instance()->OnClose();
    StepSeconds(1.0);
    const int before = Parts(0);

    OpenMap(1);
    ASSERT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kYardMap1);
    EXPECT_EQ(LoadingManager::Instance()->currentMap, 1);
    EXPECT_EQ(store->GetInt("currentMap", -1), 1);
    EXPECT_EQ(store->GetInt("numPartCompleted0", -1), before);
    EXPECT_FALSE(Captain(0)->IsHired());  // slot 4
    EXPECT_TRUE(Captain(3)->IsHired());   // slot 7
    EXPECT_FLOAT_EQ(Captain(3)->boostSpeed + Captain(3)->boostIncome,
                    DataManager::Instance()->upgradeDatas->Captain_Data[2].boost / 100.0f);
    EXPECT_EQ(DataManager::Instance()->state.listLevelEarning[3], 7);
    EXPECT_EQ(DataManager::Instance()->state.listLevelSalePrice[1], 2);
    EXPECT_TRUE(MapManager::Instance()->Card(1)->currentLocated->ActiveSelf());
    StepSeconds(20.0);
    const int built1 = Parts(0);
    EXPECT_GT(built1, 0);

    OpenMap(0);
    ASSERT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kYardMap0);
    EXPECT_EQ(Parts(0), before);
    EXPECT_EQ(store->GetInt("numPartCompleted3", -1), built1);
    EXPECT_TRUE(Captain(0)->IsHired());
    EXPECT_FALSE(Captain(3)->IsHired());
    EXPECT_EQ(DataManager::Instance()->state.listLevelEarning[0], 5);
    EXPECT_EQ(DataManager::Instance()->state.listLevelSalePrice[0], 3);
    EXPECT_EQ(DataManager::Instance()->state.listLevelSalePrice[1], 2);
}

}  // namespace
}  // namespace qf::test
