#include "content/scenes/AssetPath.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/economy/EcotableError.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

namespace {

// The real game's scenes on the headless engine.
struct Startup : eng::test::HeadlessFixture {
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }
    // The root is set through a static call, so the directory chosen by the malformed-table test
    // would outlast that test. Resetting it here also covers a test that stops early on a failed
    // assertion.
    ~Startup() override { content::AssetPath::SetRoot(QF_ASSET_DIR); }
};

TEST_F(Startup, FirstLaunchShowsTheLoadingSceneForThreeSecondsThenTheFirstYard) {
    LoadScene(content::SceneIndex::kLoading);
    const eng::Image* bar = engine->Find("Progress")->GetComponent<eng::Image>();
    StepSeconds(1.5);
    // The bar fills evenly over three seconds, so 1.5 s gives 1.5 / 3 = 0.5. The tolerance of 0.02
    // stands for 0.06 s of loading.
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.02f);
    StepSeconds(1.4);
    EXPECT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kLoading);
    EXPECT_NEAR(bar->FillAmount(), 2.9f / 3.0f, 0.02f);
    // The first-launch keys are written once, when the loading scene starts.
    EXPECT_EQ(store->GetInt("firtApp", 0), 1);
    EXPECT_EQ(store->GetString("typeship0"), "Unlock");
    EXPECT_EQ(store->GetInt("shipSelect", -1), 0);

    // Brings the total to 1.5 + 1.4 + 0.2 = 3.1 s, just past the end of the bar.
    StepSeconds(0.2);
    EXPECT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kYardMap0);
    ASSERT_NE(qf::LoadingManager::Instance(), nullptr);
    EXPECT_EQ(qf::LoadingManager::Instance()->currentMap, 0);
    EXPECT_NE(qf::DataManager::Instance(), nullptr);
    EXPECT_NE(qf::GameUIManager::Instance(), nullptr);
    EXPECT_NE(qf::GameManager::Instance(), nullptr);
}

TEST_F(Startup, TheSavedMapsYardLoadsAfterTheBar) {
    store->SetInt("currentMap", 1);
    store->SetInt("numMapUnlocked", 2);  // map 1 is opened only once bought
    LoadScene(content::SceneIndex::kLoading);
    StepSeconds(3.1);
    EXPECT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kYardMap1);
    EXPECT_EQ(qf::LoadingManager::Instance()->currentMap, 1);
}

TEST_F(Startup, TheYardsManagersCarryTheEconomyTableAndStartInOrder) {
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(1);
    const qf::DataManager* data = qf::DataManager::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->upgradeDatas, nullptr);
    EXPECT_EQ(data->listUpgradeIncome.size(), data->upgradeDatas->Upgrade_Income.size());
    // Levels index the table's rows, so the highest level is one less than the row count: five
    // rows would give 4.
    EXPECT_EQ(data->limits.maxLevelEarning,
              static_cast<int>(data->upgradeDatas->Upgrade_Income.size()) - 1);
    EXPECT_LT(data->executionOrder, qf::GameUIManager::Instance()->executionOrder);
    EXPECT_LT(qf::GameUIManager::Instance()->executionOrder,
              qf::GameManager::Instance()->executionOrder);
}

TEST_F(Startup, QuittingOnMapOneAndStartingAgainResumesItsHullsAndLeavesMapZeros) {
    store->SetInt("tutorialStep", 4);
    store->SetInt("currentMap", 1);
    store->SetInt("numMapUnlocked", 2);  // map 1 is opened only once bought
    store->SetInt("numPartCompleted0", 5);
    LoadScene(content::SceneIndex::kLoading);
    StepSeconds(3.1);
    ASSERT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kYardMap1);
    StepSeconds(25.0);
    const qf::ShipController* ship = qf::GameManager::Instance()->Ship(0);
    ASSERT_NE(ship, nullptr);
    // The count is taken from the run instead of being fixed, so the test does not depend on how
    // fast the crew builds. It is copied out here because the ship is looked up anew after the
    // restart.
    const int built = ship->numPartCompleted;
    ASSERT_GT(built, 0);

    // Nothing in this test stores map 1's part count, so the value read back below has to come
    // from the game's own saving.
    Restart(true);
    // Zone 0 of map 1 is global zone 3; map 0's count and its unbuilt zones keep their keys.
    EXPECT_EQ(store->GetInt("numPartCompleted3", -1), built);
    EXPECT_EQ(store->GetInt("numPartCompleted0", -1), 5);
    EXPECT_FALSE(store->HasKey("numPartCompleted4"));
    EXPECT_EQ(store->GetInt("currentMap", -1), 1);

    LoadScene(content::SceneIndex::kLoading);
    StepSeconds(3.1);
    ASSERT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kYardMap1);
    ASSERT_NE(qf::GameManager::Instance()->Ship(0), nullptr);
    EXPECT_EQ(qf::GameManager::Instance()->Ship(0)->numPartCompleted, built);
}

TEST_F(Startup, AYardStartedByItselfHoldsItsOwnMap) {
    LoadScene(content::SceneIndex::kYardMap1);
    StepFrames(1);
    ASSERT_NE(qf::LoadingManager::Instance(), nullptr);
    EXPECT_EQ(qf::LoadingManager::Instance()->currentMap, 1);
    // It holds the map only: no second loading routine runs.
    StepSeconds(3.5);
    EXPECT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kYardMap1);
}

TEST_F(Startup, AMalformedEconomyTableStopsTheYardWithTheLoadersMessage) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qf-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "economy");
    // The array is never closed, so parsing must fail. The unnamed stream is destroyed at the end
    // of the statement, which writes the file out before the yard reads it.
    std::ofstream(dir / "economy" / "ecotable.json") << "{\"Upgrade_Speed\": [";
    content::AssetPath::SetRoot(dir.string());

    LoadScene(content::SceneIndex::kLoading);
    // Stepped outside the try block: the loading scene itself must run without the error, which is
    // expected only in the next 0.2 s, when the yard loads.
    StepSeconds(2.9);
    try {
        StepSeconds(0.2);
        FAIL() << "the yard started without its economy table";
    } catch (const qf::EcotableError& error) {
        const std::string message = error.what();
        // The message has to name the full path of the broken file, and the same text must also
        // reach the log.
        EXPECT_NE(message.find((dir / "economy" / "ecotable.json").string()), std::string::npos)
            << message;
        EXPECT_TRUE(engine->log.Contains(message));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
