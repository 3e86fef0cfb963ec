/*
 * Checks what SaveData writes, under which keys, and when play triggers a save by itself. The
 * first tests load a known state, save it and compare the stored keys, including those that belong
 * to the other map. The later ones step the engine or send it pause and quit notices, then look at
 * the memory backend's committed values rather than at the store. A load has to come before a
 * save, since DataManager writes nothing until its state has been loaded. The managers also load
 * once on their first engine step, so a test that changes the state and expects the change to be
 * saved does so after that step.
 */
#include "game/core/SaveSnapshots.hpp"
#include "tests/unit/state/StateFixture.hpp"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace qf::test {
namespace {

using DataManagerSave = StateFixture;

// Every key of the saved game with a value unlike its default.
std::vector<eng::StoreEntry> EveryKeyWithAValue() {
    std::vector<eng::StoreEntry> e;
    // One helper for each stored type, because a key has to go back with the type that the loader
    // expects.
    auto i = [&](std::string k, int v) { e.push_back({std::move(k), eng::StoreValue(v)}); };
    auto f = [&](std::string k, float v) { e.push_back({std::move(k), eng::StoreValue(v)}); };
    auto s = [&](std::string k, std::string v) { e.push_back({std::move(k), eng::StoreValue(v)}); };
    // The float and the text must describe the same amount, as a text that disagrees with its
    // float is ignored on loading.
    f("moneyTotal", 16777216.0f);
    s("moneyTotalExact", "16777216");
    f("companyEarned", 4.5e12f);
    s("companyEarnedExact", "4500000000000");
    i("companyShares", 47);
    i("companySharesSpent", 12);
    i("companySales", 3);
    for (int n = 0; n < 4; ++n) {
        i("shopLevel" + std::to_string(n), n + 1);
    }
    f("moneyPerPart", 750.25f);
    // The lists start from different bases, 20 for levelEarning and 30 for levelSpeed, and grow
    // with the index, so a swapped key or a shifted index changes the result.
    for (int g = 0; g < 6; ++g) {
        i("numPartCompleted" + std::to_string(g), 10 + g);
        i("numPartDecorCompleted" + std::to_string(g), 1 + g);
        i("levelEarning" + std::to_string(g), 20 + g);
        i("levelSpeed" + std::to_string(g), 30 + g);
        i("levelWorker" + std::to_string(g), 40 + g);
        i("operatorUnlock" + std::to_string(g), g % 2);
        i("zoneFinish" + std::to_string(g), (g + 1) % 2);
        i("zoneIsAvailable" + std::to_string(g), g % 2);
        i("waitTurn" + std::to_string(g), 3 * g);
    }
    for (int n = 0; n < 3; ++n) {
        i("sessionClaim" + std::to_string(n), 1);
        // Only three of these keys are listed although the loaded list has six entries, because a
        // save on map 0 is expected to write just these three.
        i("parkingSlot" + std::to_string(n), 5 + n);
    }
    for (int n = 0; n < 8; ++n) {
        i("hireCaptain" + std::to_string(n), n % 2);
        // Gives 2 to 9, inside the 0 to 11 that the fixture's limits allow; a larger id would be
        // cut on loading and the round trip would fail.
        i("captainID" + std::to_string(n), n + 2);
    }
    i("musicStatus", 0);
    i("soundStatus", 0);
    i("notiStatus", 0);
    i("numLevel", 7);
    i("statusLevelUp", 1);
    s("exittime", "2026-03-02T08:00:00.000");
    f("currentExp", 0.375f);
    i("levelSaleSlot", 3);
    i("levelSaleSpeed", 4);
    i("levelSalePrice", 5);
    for (int m = 0; m < 2; ++m) {
        i("levelSaleSpeed" + std::to_string(m), 6 + m);
        i("levelSalePrice" + std::to_string(m), 8 + m);
        i("isWaitToUnlock" + std::to_string(m), 1 - m);
        f("timeUnlockCounted" + std::to_string(m), 123.5f + m);
    }
    f("timeOnline", 61.25f);
    f("boostIncomeLeft", 5400.5f);
    i("boostIncomeMinutes", 180);
    i("numSRClaimed", 2);
    i("isSRClaimed", 1);
    // Has to be a value that the loader accepts: 10 is kept, whereas a value such as 7 would come
    // back as 1.
    i("numUpgrade", 10);
    i("tutorialStep", 12);
    i("numStep1", 3);
    i("numStep2", 4);
    i("isParkingAvailable", 0);
    i("currentSaleZone", 2);
    f("currentSaleTime", 7.5f);
    i("saleShipLeftZone", 1);
    i("isMapUnlocked", 1);
    i("numMapUnlocked", 2);
    return e;
}

// Makes the comparison independent of the order of the entries and lets the test drop or replace
// expected values by key. If a key came twice, the later entry would win.
std::map<std::string, eng::StoreValue> AsMap(const std::vector<eng::StoreEntry>& entries) {
    std::map<std::string, eng::StoreValue> m;
    for (const auto& e : entries) {
        m[e.key] = e.value;
    }
    return m;
}

TEST_F(DataManagerSave, SaveThenLoadKeepsEveryKey) {
    const std::vector<eng::StoreEntry> stored = EveryKeyWithAValue();
    for (const auto& e : stored) {
        // The visit picks the setter by the type held in the variant, so an int is stored as an
        // int and a float as a float.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    store.SetInt(e.key, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    store.SetFloat(e.key, v);
                } else {
                    store.SetString(e.key, v);
                }
            },
            e.value);
    }
    // Same day, so the daily values are today's.
    DataManager::SetYear(store, 2026);
    DataManager::SetMonth(store, 3);
    DataManager::SetDay(store, 3);
    // The date must be in the store before this call, because DataManager runs its daily check
    // while it is being built. It is the date of the fixture's clock, 3 March 2026.
    BuildManagers(0);
    data->LoadData();
    // Part counts are checked here, after the load, because the save below does not write them.
    EXPECT_EQ(data->state.listNumPartCompleted, (std::vector<int>{10, 11, 12, 13, 14, 15}));
    // What the game manager and the HUD take over from the loaded state.
    for (int z = 0; z < 3; ++z) {
        // Zones 0 to 2 are those of map 0, the map being played.
        game->listNumPartDecorCompleted[z] = data->state.listNumPartDecorTransported[z];
    }
    ui->SetLevelBarFill(data->state.currentExp);

    eng::MemoryBackend* freshBackend = new eng::MemoryBackend();
    // Saving into an empty store proves that SaveData wrote every key found there; in the original
    // store an unwritten key would still hold its old value.
    eng::KeyValueStore fresh{std::unique_ptr<eng::MemoryBackend>(freshBackend), storeLog};
    engine.store = &fresh;
    data->SaveData();

    std::map<std::string, eng::StoreValue> expected = AsMap(stored);
    // Part counts come from the ships under construction (none here), and only the current
    // map's decor counts are written.
    for (int g = 0; g < 6; ++g) {
        expected.erase("numPartCompleted" + std::to_string(g));
    }
    for (int g = 3; g < 6; ++g) {
        expected.erase("numPartDecorCompleted" + std::to_string(g));
    }
    // The save stamps the time of the fixed clock over the stored exit time.
    expected["exittime"] = eng::StoreValue(clock.Now().ToIsoString());
    // Equality works both ways: a missing key fails, and so does an extra one. A key newly added
    // to SaveData therefore has to be added to EveryKeyWithAValue too.
    EXPECT_EQ(AsMap(fresh.Entries()), expected);
    EXPECT_EQ(data->state.timeexit, "2026-03-03T09:30:00.000");
    // The other store is local to this test and is destroyed before the engine, which must not be
    // left pointing at it.
    engine.store = &store;
}

TEST_F(DataManagerSave, SavingOnMapOneLeavesMapZerosPartCountsUntouched) {
    for (int g = 0; g < 3; ++g) {
        store.SetInt("numPartCompleted" + std::to_string(g), 7 + g);
        store.SetInt("numPartDecorCompleted" + std::to_string(g), 4 + g);
    }
    BuildManagers(1);
    data->LoadData();
    // The game manager counts zones within its own map, so these three go to keys 3 to 5, while
    // keys 0 to 2 keep the 4 to 6 stored above.
    game->listNumPartDecorCompleted = {1, 2, 3};
    data->SaveData();
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(store.GetInt("numPartCompleted" + std::to_string(g), -1), 7 + g);
        EXPECT_EQ(store.GetInt("numPartDecorCompleted" + std::to_string(g), -1), 4 + g);
        EXPECT_EQ(store.GetInt("numPartDecorCompleted" + std::to_string(g + 3), -1), 1 + g);
        // No hull stands in these zones yet, so there is no count to write.
        EXPECT_FALSE(store.HasKey("numPartCompleted" + std::to_string(g + 3)));
    }
}

// A ship under test on one map is not the other map's: each map keeps its own test place, and
// map 0 keeps the keys saved before maps had their own.
TEST_F(DataManagerSave, TestPlaceValuesAreKeptPerMap) {
    store.SetInt("isParkingAvailable", 0);
    store.SetInt("currentSaleZone", 2);
    store.SetFloat("currentSaleTime", 7.5f);
    BuildManagers(1);
    data->LoadData();
    // Map 1 finds no keys of its own and takes the defaults, not the values of map 0. Its keys
    // carry the map number at the end, as in isParkingAvailable1.
    EXPECT_EQ(data->state.isParkingAvailable, 1);
    EXPECT_EQ(data->state.currentSaleZone, 0);
    EXPECT_EQ(data->state.currentSaleTime, 0.0f);
    data->state.isParkingAvailable = 0;
    data->state.currentSaleZone = 1;
    data->state.currentSaleTime = 3.0f;
    data->SaveData();
    EXPECT_EQ(store.GetInt("isParkingAvailable1", -1), 0);
    EXPECT_EQ(store.GetInt("currentSaleZone1", -1), 1);
    EXPECT_EQ(store.GetFloat("currentSaleTime1", -1.0f), 3.0f);
    EXPECT_EQ(store.GetInt("isParkingAvailable", -1), 0);
    EXPECT_EQ(store.GetInt("currentSaleZone", -1), 2);
    EXPECT_EQ(store.GetFloat("currentSaleTime", -1.0f), 7.5f);
}

// 16777217 is 2 to the power 24 plus 1, halfway between the floats 16777216 and 16777218, and
// rounds to the even one, 16777216.
TEST_F(DataManagerSave, MoneyIsStoredAtFloatPrecision) {
    BuildManagers();
    data->LoadData();
    ui->state.moneyTotal = 16777217.0;
    data->SaveData();
    EXPECT_EQ(store.GetFloat("moneyTotal", -1.0f), 16777216.0f);
}

// Without this rule a pause that came before the load would overwrite a real save with a state
// that was never filled. Both the direct call and the pause notice are tried.
TEST_F(DataManagerSave, NothingIsSavedBeforeTheStateWasLoaded) {
    BuildManagers();
    data->SaveData();
    engine.NotifyPause(true);
    EXPECT_FALSE(store.HasKey("moneyTotal"));
    EXPECT_FALSE(store.HasKey("exittime"));
}

TEST_F(DataManagerSave, PauseSavesEverythingAndTheMapWhileResumeSavesNothing) {
    BuildManagers(1);
    data->LoadData();
    engine.Step(eng::Time::kFixedStep);
    ui->state.moneyTotal = 1250.5;
    // The argument tells a pause (true) from a resume (false).
    engine.NotifyPause(false);
    EXPECT_FALSE(backend->committed.count("moneyTotal"));
    EXPECT_FALSE(backend->committed.count("currentMap"));
    engine.NotifyPause(true);
    EXPECT_EQ(std::get<float>(backend->committed.at("moneyTotal")), 1250.5f);
    EXPECT_EQ(std::get<int>(backend->committed.at("currentMap")), 1);
    EXPECT_TRUE(backend->committed.count("timeUnlockCounted1"));
}

TEST_F(DataManagerSave, QuitSavesEverythingAndTheMap) {
    BuildManagers(1);
    data->LoadData();
    engine.Step(eng::Time::kFixedStep);
    data->state.numLevel = 4;
    engine.NotifyQuit();
    EXPECT_EQ(std::get<int>(backend->committed.at("numLevel")), 4);
    EXPECT_EQ(std::get<int>(backend->committed.at("currentMap")), 1);
}

TEST_F(DataManagerSave, PlaySavesEveryTenSecondsSoACrashLosesAtMostTen) {
    BuildManagers();
    data->LoadData();
    engine.Step(eng::Time::kFixedStep);  // the managers start and load the state themselves
    ui->state.moneyTotal = 100.0;
    // 9.9 s is 594 frames and the 0.1 s after it another 6, together the 600 frames of ten
    // seconds, so the save has to fall within those last six.
    StepSeconds(9.9);
    EXPECT_FALSE(backend->committed.count("moneyTotal"));
    StepSeconds(0.1);
    ASSERT_TRUE(backend->committed.count("moneyTotal"));
    EXPECT_EQ(std::get<float>(backend->committed.at("moneyTotal")), 100.0f);
    EXPECT_EQ(std::get<int>(backend->committed.at("currentMap")), 0);

    ui->state.moneyTotal = 200.0;
    StepSeconds(9.9);
    EXPECT_EQ(std::get<float>(backend->committed.at("moneyTotal")), 100.0f);
    StepSeconds(0.1);
    EXPECT_EQ(std::get<float>(backend->committed.at("moneyTotal")), 200.0f);
}

TEST_F(DataManagerSave, APauseSaveRestartsTheTenSecondCount) {
    BuildManagers();
    data->LoadData();
    StepSeconds(6.0);
    engine.NotifyPause(true);
    ui->state.moneyTotal = 300.0;
    StepSeconds(9.9);
    // Still the 0 saved by the pause. Had the count gone on from 6 s, a save 4 s later would
    // already have written 300.
    EXPECT_EQ(std::get<float>(backend->committed.at("moneyTotal")), 0.0f);
    StepSeconds(0.1);
    EXPECT_EQ(std::get<float>(backend->committed.at("moneyTotal")), 300.0f);
}

}  // namespace
}  // namespace qf::test

namespace qf::test {
namespace {

TEST_F(DataManagerSave, PlayKeepsASnapshotEveryTenMinutesAcrossSessions) {
    BuildManagers();
    data->LoadData();
    engine.Step(eng::Time::kFixedStep);
    ui->state.moneyTotal = 100.0;
    StepSeconds(599.0);
    EXPECT_TRUE(SaveSnapshots::List(store).empty());
    // Brings the total to 610 s; the ten seconds past the ten minutes leave room for a snapshot
    // that is taken along with the periodic save.
    StepSeconds(11.0);
    ASSERT_EQ(SaveSnapshots::List(store).size(), 1u);
    EXPECT_EQ(SaveSnapshots::List(store)[0].money, 100.0f);
    // Play time towards the next one is saved, so short sessions add up.
    ui->state.moneyTotal = 250.0;
    StepSeconds(300.0);
    engine.NotifyQuit();
    // About 300 s have gone towards the next snapshot, and the tolerance of 11 s covers where the
    // first one fell.
    EXPECT_NEAR(store.GetFloat(SaveSnapshots::kPlayKey), 300.0f, 11.0f);
    // Stands for a new session. The 310 s that follow reach ten minutes only if the saved 300 s
    // are counted, and the newest snapshot comes first in the list.
    data->LoadData();
    StepSeconds(310.0);
    ASSERT_EQ(SaveSnapshots::List(store).size(), 2u);
    EXPECT_EQ(SaveSnapshots::List(store)[0].money, 250.0f);
}

}  // namespace
}  // namespace qf::test
