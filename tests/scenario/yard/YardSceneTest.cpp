/*
 * Loads the game's real yard scenes without a window and checks what they show for a given save.
 * Tests write levels and unlocks to the store, load a map, step a frame so that the components
 * start, then look objects up by name and read their state. Later changes go straight into
 * DataManager's state, and the looks have to follow by the next frame. The summary test goes from
 * the first map to the second to see that one count carries on across the load.
 */
#include "content/scenes/RegisterScenes.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/WorkshopLook.hpp"
#include "game/yard/YardGrowth.hpp"
#include "game/yard/YardSummary.hpp"
#include "game/yard/ZoneLook.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <fmt/format.h>

namespace {

// Registers the game's own scenes, so names such as "Workshop0" must match what their builders
// create.
class YardScene : public eng::test::HeadlessFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    // Gives null both when no object has the name and when it lacks the component, so callers
    // assert on the result before using it.
    template <class T>
    T* On(const std::string& name) const {
        eng::GameObject* o = engine->Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

TEST_F(YardScene, WorkshopsShowTheLookOfTheirEarningLevelAndLockedZonesTheirPadlock) {
    store->SetInt("tutorialStep", 4);
    // The levels sit at the edges of the looks: 119 is the last level of look 2's first forty (80
    // to 119), 39 the last of look 0, and 400 lies far past the final look.
    store->SetInt("levelEarning0", 119);
    store->SetInt("levelEarning1", 39);
    store->SetInt("levelEarning2", 400);
    // Zones 0 and 2 are open and zone 1 is not: zone 0 needs no saved unlock, and none is written
    // for zone 1.
    store->SetInt("operatorUnlock2", 1);
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(1);
    const int expectedLook[] = {2, 0, 2};
    const bool unlocked[] = {true, false, true};
    for (int z = 0; z < 3; ++z) {
        SCOPED_TRACE(z);
        auto* workshop = On<qf::WorkshopLook>(fmt::format("Workshop{}", z));
        ASSERT_NE(workshop, nullptr);
        ASSERT_GE(workshop->looks.size(), 3u);
        EXPECT_EQ(workshop->CurrentLook(), expectedLook[z]);
        // CurrentLook is just a number, so the mesh on the model is compared as well to show that
        // the look was really applied.
        EXPECT_EQ(workshop->model->GetComponent<eng::MeshRenderer>()->mesh,
                  workshop->looks[static_cast<size_t>(expectedLook[z])]);
        auto* zone = On<qf::ZoneLook>(fmt::format("ZoneLock{}", z));
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->IsUnlocked(), unlocked[z]);
        EXPECT_EQ(zone->lockedLook->ActiveSelf(), !unlocked[z]);
        EXPECT_NE(engine->Find(fmt::format("CameraZone{}", z)), nullptr);
        // Open zones have their hull; the locked one has none.
        EXPECT_EQ(qf::GameManager::Instance()->Ship(z) != nullptr, unlocked[z]);
    }
    EXPECT_NE(eng::Camera::Main(*engine), nullptr);
}

TEST_F(YardScene, TheRunCountsThePartsItBuildsAcrossSceneLoads) {
    store->SetInt("tutorialStep", 4);
    LoadScene(content::SceneIndex::kYardMap0);
    StepSeconds(40.0);
    qf::YardSummary* summary = qf::YardSummary::Instance();
    ASSERT_NE(summary, nullptr);
    // Copied before the second map loads, because the summary goes on counting and the end of the
    // test needs the earlier figure.
    const long long built = summary->partsBuilt;
    EXPECT_GT(built, 2);
    // The two counts match because zone 0 is the one open zone and is still on its first hull. A
    // launch or a second open zone would make the total larger than this ship's count.
    EXPECT_EQ(built, qf::GameManager::Instance()->Ship(0)->numPartCompleted);
    eng::GameSummary figures;
    summary->FillSummary(figures);
    EXPECT_EQ(figures.partsBuilt, built);
    EXPECT_GT(figures.money, 0.0);
    // The second map's yard keeps counting on the same figures.
    qf::LoadingManager::Instance()->currentMap = 1;
    // The map number is set before the load, so the new scene's managers start on the second map's
    // data.
    engine->scenes.LoadScene(content::SceneIndex::kYardMap1);
    StepSeconds(20.0);
    // The same pointer means the summary outlived the scene change and was not replaced by a new
    // one starting at zero.
    EXPECT_EQ(qf::YardSummary::Instance(), summary);
    EXPECT_GT(summary->partsBuilt, built);
}

TEST_F(YardScene, TheYardGainsItsStagesAsLevelsRiseAndALockedZoneShowsNone) {
    store->SetInt("tutorialStep", 4);
    store->SetInt("numLevel", 30);
    // Level 29 is enough for three of the zone's stages and level 4 for none. Zone 1 has a level
    // high enough for all six, so its zero comes from the lock alone.
    store->SetInt("levelEarning0", 29);
    store->SetInt("levelEarning1", 200);  // zone 1 is still locked
    store->SetInt("levelEarning2", 4);
    store->SetInt("operatorUnlock2", 1);
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(1);
    auto* yard = On<qf::YardGrowth>("YardGrowth");
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->Shown(), 2);  // pennants and boats; the lighthouse comes later
    const int shown[] = {3, 0, 0};
    for (int z = 0; z < 3; ++z) {
        auto* zone = On<qf::YardGrowth>(fmt::format("ZoneGrowth{}", z));
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->Shown(), shown[z]) << z;
        // Counts the looks that are really active, so Shown cannot report a stage that stays
        // hidden.
        int active = 0;
        for (const auto& stage : zone->stages) {
            active += stage.look->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, shown[z]) << z;
    }
    // A purchase, the zone's opening and the player's level show at once what they reached.
    auto& state = qf::DataManager::Instance()->state;
    state.listLevelEarning[0] = 500;
    state.listOperatorUnlock[1] = 1;
    state.numLevel = 80;
    StepFrames(1);
    EXPECT_EQ(On<qf::YardGrowth>("ZoneGrowth0")->Shown(), 6);
    // Zone 1 never gained a level here. Opening it lets its saved 200 count, and all its stages
    // appear at once.
    EXPECT_EQ(On<qf::YardGrowth>("ZoneGrowth1")->Shown(), 6);
    EXPECT_EQ(yard->Shown(), 3);
}

// The expected looks follow level / 40 in whole numbers, held at the last look: 39 gives 0, 40
// gives 1, 119 gives 2, and 400 would give 10 but stops at 2 with three looks.
TEST(WorkshopLookLevels, ANewLookEveryFortyLevelsUpToTheGrandest) {
    struct Case {
        int level;
        int look;
    };
    for (Case c : {Case{1, 0}, Case{39, 0}, Case{40, 1}, Case{119, 2}, Case{400, 2}}) {
        EXPECT_EQ(qf::WorkshopLook::LookIndex(c.level, 3), c.look) << c.level;
    }
}

}  // namespace
