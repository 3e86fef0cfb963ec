/*
 * Checks how saved values become game state: the defaults for absent keys, the repair of values
 * that have the wrong type or lie outside their range, and the log line that a repair leaves. A
 * test writes keys to the fixture's store, calls BuildManagers and then LoadData, and reads the
 * state back through the managers. BuildManagers has to come first because it creates the
 * DataManager and gives it the small limits that the expected numbers rest on. Long lists of keys
 * are written as tables with a reader function in each row, so covering another key usually takes
 * one more row. The last test needs no managers, as it derives the limits straight from a table.
 */
#include "tests/unit/state/StateFixture.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qf::test {
namespace {

using DataManagerLoad = StateFixture;

// One row for a single value. The reader gets both managers so that one signature serves values
// reached through either of them, and it returns double because that holds an int, a flag or a
// float without loss.
struct DefaultCase {
    const char* what;
    std::function<double(const DataManager&, const GameUIManager&)> read;
    double expected;
};

TEST_F(DataManagerLoad, LoadOnAnEmptyStoreGivesEveryDefault) {
    BuildManagers();
    data->LoadData();
    const DataManager& d = *data;
    using DM = const DataManager&;
    using UI = const GameUIManager&;
    // The string only labels a failure and looks nothing up, so it need not match the field:
    // numSRClaimed reads numSessionRewardClaimed. Levels start at 1 rather than 0, and
    // isParkingAvailable starts at 1 because the test place is free.
    std::vector<DefaultCase> cases = {
        {"moneyTotal", [](DM, UI u) { return u.state.moneyTotal; }, 0},
        {"moneyPerPart", [](DM x, UI) { return x.KeptMoneyPerPart(); }, 500},
        {"numLevel", [](DM x, UI) { return x.state.numLevel; }, 1},
        {"statusLevelUp", [](DM x, UI) { return x.state.statusLevelUp; }, 0},
        {"currentExp", [](DM x, UI) { return x.state.currentExp; }, 0},
        {"musicStatus", [](DM x, UI) { return x.state.musicStatus; }, 1},
        {"soundStatus", [](DM x, UI) { return x.state.soundStatus; }, 1},
        {"notiStatus", [](DM x, UI) { return x.state.notiStatus; }, 1},
        {"levelSaleSlot", [](DM x, UI) { return x.state.levelSaleSlot; }, 1},
        {"levelSaleSpeed", [](DM x, UI) { return x.state.levelSaleSpeed; }, 1},
        {"levelSalePrice", [](DM x, UI) { return x.state.levelSalePrice; }, 1},
        {"numUpgrade", [](DM x, UI) { return x.state.numUpgrade; }, 1},
        {"tutorialStep", [](DM x, UI) { return static_cast<int>(x.state.numTutorialStep); }, 0},
        {"numStep1", [](DM x, UI) { return x.state.numStep1; }, 0},
        {"numStep2", [](DM x, UI) { return x.state.numStep2; }, 0},
        {"isParkingAvailable", [](DM x, UI) { return x.state.isParkingAvailable; }, 1},
        {"currentSaleZone", [](DM x, UI) { return x.state.currentSaleZone; }, 0},
        {"currentSaleTime", [](DM x, UI) { return x.state.currentSaleTime; }, 0},
        {"saleShipLeftZone", [](DM x, UI) { return x.state.isSaleShipLeftZone; }, 0},
        {"isMapUnlocked", [](DM x, UI) { return x.state.isMenuMapUnlocked; }, 0},
        {"numMapUnlocked", [](DM x, UI) { return x.state.numMapUnlocked; }, 1},
        {"timeOnline", [](DM x, UI) { return x.state.timeOnline; }, 0},
        {"numSRClaimed", [](DM x, UI) { return x.state.numSessionRewardClaimed; }, 0},
        {"isSRClaimed", [](DM x, UI) { return x.state.isSessionRewardClaimed; }, 0},
        {"totalMap", [](DM x, UI) { return x.state.totalMap; }, 2},
    };
    for (const DefaultCase& c : cases) {
        EXPECT_EQ(c.read(d, *ui), c.expected) << c.what;
    }

    struct ArrayCase {
        const char* what;
        // Refers to the vector inside the live state, so the loop compares what is there when it
        // runs and no copy is taken.
        const std::vector<int>& list;
        std::vector<int> expected;
    };
    // Comparing whole vectors checks their lengths too: six entries for zones, eight for captains,
    // two for maps and three for session claims. The zones of both maps share one list, map 0 at 0
    // to 2 and map 1 at 3 to 5, which is why operatorUnlock has its 1s at 0 and 3. A label ending
    // in +m marks the per-map values, which are separate from the single levelSaleSpeed and
    // levelSalePrice above.
    const std::vector<ArrayCase> arrays = {
        {"numPartCompleted", d.state.listNumPartCompleted, {0, 0, 0, 0, 0, 0}},
        {"numPartDecorCompleted", d.state.listNumPartDecorTransported, {0, 0, 0, 0, 0, 0}},
        {"levelEarning", d.state.listLevelEarning, {1, 1, 1, 1, 1, 1}},
        {"levelSpeed", d.state.listLevelSpeed, {1, 1, 1, 1, 1, 1}},
        {"levelWorker", d.state.listLevelWorker, {1, 1, 1, 1, 1, 1}},
        {"operatorUnlock", d.state.listOperatorUnlock, {1, 0, 0, 1, 0, 0}},
        {"hireCaptain", d.state.listHireCaptain, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"captainID", d.state.listCaptainID, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"parkingSlot", d.state.listParkingData, {0, 0, 0, 0, 0, 0}},
        {"levelSaleSpeed+m", d.state.listLevelSaleSpeed, {1, 1}},
        {"levelSalePrice+m", d.state.listLevelSalePrice, {1, 1}},
        {"zoneFinish", d.state.listZoneFinish, {0, 0, 0, 0, 0, 0}},
        {"zoneIsAvailable", d.state.listZoneIsAvailable, {1, 1, 1, 1, 1, 1}},
        {"waitTurn", d.state.listWaitTurn, {0, 0, 0, 0, 0, 0}},
        {"isWaitToUnlock", d.state.listMapIsWaitToUnlock, {0, 0}},
        {"sessionClaim", d.state.listSessionClaim, {0, 0, 0}},
    };
    for (const ArrayCase& c : arrays) {
        EXPECT_EQ(c.list, c.expected) << c.what;
    }
    // Checked apart from the table because ArrayCase can refer only to vectors of int.
    EXPECT_EQ(d.state.listTimeUnlockCounted, (std::vector<float>{0.0f, 0.0f}));
}

// A stored 0 must win over the default of 1 that the first zones have. Keys 0 and 3 are stored as
// 0 and key 4 as 1, while the absent keys 1, 2 and 5 take their default 0, which gives 0, 0, 0, 0,
// 1, 0.
TEST_F(DataManagerLoad, TheFirstZoneOfEachMapCanBeStoredLocked) {
    store.SetInt("operatorUnlock0", 0);
    store.SetInt("operatorUnlock3", 0);
    store.SetInt("operatorUnlock4", 1);
    BuildManagers();
    data->LoadData();
    EXPECT_EQ(data->state.listOperatorUnlock, (std::vector<int>{0, 0, 0, 0, 1, 0}));
}

// One damaged value: the function that writes it, with whatever type the case wants, and what must
// be found in the state and in the log after the load.
struct BadValueCase {
    const char* what;
    std::function<void(eng::KeyValueStore&)> store;
    std::function<double(const DataManager&, const GameUIManager&)> read;
    double expected;
    const char* logged;  // the log line, or null when the value is used quietly
};

using DM = const DataManager&;
using UI = const GameUIManager&;
// A value of the wrong type is converted when nothing is lost, as the float 7 becomes level 7, and
// otherwise gives way to the default, as 2.5 becomes 1. The int 2147483647 counts as a loss
// because the nearest float is 2147483648. A level beyond its range goes to the nearest end, so
// numLevel 2147483647 becomes 1000000. A flag that is neither 0 nor 1 takes its default instead: 9
// for hireCaptain5 gives 0, not 1.
const BadValueCase kBadValues[] = {
    {"money stored as an int is taken, not read as 0",
     [](eng::KeyValueStore& s) { s.SetInt("moneyTotal", 4200); },
     [](DM, UI u) { return u.state.moneyTotal; }, 4200,
     "Saved value 'moneyTotal' is the int 4200, expected a float; using 4200"},
    // Found by fuzzing: the exactness check itself overflowed for the largest int.
    {"an int no float holds exactly",
     [](eng::KeyValueStore& s) { s.SetInt("currentSaleTime", 2147483647); },
     [](DM d, UI) { return d.state.currentSaleTime; }, 0,
     "Saved value 'currentSaleTime' is an int, expected a float; using the default 0"},
    {"a whole float where an int belongs",
     [](eng::KeyValueStore& s) { s.SetFloat("numLevel", 7.0f); },
     [](DM d, UI) { return d.state.numLevel; }, 7,
     "Saved value 'numLevel' is the float 7, expected an int; using 7"},
    {"a fraction where an int belongs",
     [](eng::KeyValueStore& s) { s.SetFloat("levelEarning0", 2.5f); },
     [](DM d, UI) { return d.state.listLevelEarning[0]; }, 1,
     "Saved value 'levelEarning0' is a float, expected an int; using the default 1"},
    {"a text where a float belongs",
     [](eng::KeyValueStore& s) { s.SetString("moneyPerPart", "lots"); },
     [](DM d, UI) { return d.KeptMoneyPerPart(); }, 500,
     "Saved value 'moneyPerPart' is a text, expected a float; using the default 500"},
    {"a flag of 2 does not lock a zone out",
     [](eng::KeyValueStore& s) { s.SetInt("zoneIsAvailable1", 2); },
     [](DM d, UI) { return d.state.listZoneIsAvailable[1]; }, 1,
     "Saved value 'zoneIsAvailable1' = 2 is not one of 0..1; using the default 1"},
    {"a flag of 2 does not unlock a zone",
     [](eng::KeyValueStore& s) { s.SetInt("operatorUnlock2", 2); },
     [](DM d, UI) { return d.state.listOperatorUnlock[2]; }, 0,
     "Saved value 'operatorUnlock2' = 2 is not one of 0..1; using the default 0"},
    {"a map's first zone keeps its own default",
     [](eng::KeyValueStore& s) { s.SetInt("operatorUnlock3", -1); },
     [](DM d, UI) { return d.state.listOperatorUnlock[3]; }, 1,
     "Saved value 'operatorUnlock3' = -1 is not one of 0..1; using the default 1"},
    {"the level is kept below overflow",
     [](eng::KeyValueStore& s) { s.SetInt("numLevel", 2147483647); },
     [](DM d, UI) { return d.state.numLevel; }, DataManager::kMaxLevel,
     "Saved value 'numLevel' = 2147483647 is outside 1..1000000; using 1000000"},
    {"a captain hired twice over", [](eng::KeyValueStore& s) { s.SetInt("hireCaptain5", 9); },
     [](DM d, UI) { return d.state.listHireCaptain[5]; }, 0,
     "Saved value 'hireCaptain5' = 9 is not one of 0..1; using the default 0"},
    {"a NaN level bar", [](eng::KeyValueStore& s) { s.SetFloat("currentExp", std::nanf("")); },
     [](DM d, UI) { return d.state.currentExp; }, 0,
     "Saved value 'currentExp' is not a number; using the default 0"},
    {"a value in range is used quietly", [](eng::KeyValueStore& s) { s.SetInt("numLevel", 12); },
     [](DM d, UI) { return d.state.numLevel; }, 12, nullptr},
};

// StateFixture already derives from testing::Test, so only the parameter interface is added;
// testing::TestWithParam would bring in a second Test base.
struct DataManagerBadValue : StateFixture, testing::WithParamInterface<BadValueCase> {};

// One bad value costs that value alone: it takes its default (or is kept within its range),
// the rest of the save loads, and the repair is logged by its key.
TEST_P(DataManagerBadValue, TakesItsDefaultIsLoggedByKeyAndTheRestIsKept) {
    const BadValueCase& c = GetParam();
    // Two good values stand beside the damaged one and must survive it. They are written first so
    // that a case can overwrite moneyTotal with its own value.
    store.SetFloat("moneyTotal", 77.0f);
    store.SetInt("levelSpeed4", 3);
    c.store(store);
    BuildManagers();
    // Cleared after building, so that the lines compared below come from this load alone.
    engine.log.lines.clear();
    data->LoadData();
    EXPECT_EQ(c.read(*data, *ui), c.expected);
    if (c.logged) {
        // The whole list is compared, so the repair must be logged exactly once and nothing else
        // may be logged with it.
        EXPECT_EQ(engine.log.lines, std::vector<std::string>{c.logged});
    } else {
        EXPECT_TRUE(engine.log.lines.empty());
    }
    EXPECT_EQ(data->state.listLevelSpeed[4], 3);
    // The first case replaces the 77 with 4200, so the check is skipped there. The case is
    // recognised by words in its description, and rewording that text would make this check run
    // and fail.
    if (std::string(c.what).find("money stored") == std::string::npos) {
        EXPECT_EQ(ui->state.moneyTotal, 77.0);
    }
}

// Test names may hold only letters, digits and underscores, which the descriptions do not keep to,
// so the index is used. A row inserted in the middle renumbers the cases after it.
INSTANTIATE_TEST_SUITE_P(Values, DataManagerBadValue, testing::ValuesIn(kBadValues),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Unlike the label in DefaultCase, the key here is the real store key that the value is written
// under.
struct ClampCase {
    const char* key;
    int stored;
    std::function<int(const DataManager&)> read;
    int expected;
};

TEST_F(DataManagerLoad, OutOfRangeLevelsAndIndicesAreKeptWithinTheTable) {
    // The upper ends for levels come from the fixture's SmallLimits, for example 200 for
    // levelEarning and 100 for levelSpeed. Captain ids end at 11 because captainCount is 12 and
    // ids start at 0. A sale zone is an index within one map, 0 to 2. numUpgrade is not simply cut
    // to a range: 7 falls back to 1 although the larger 50 is kept, so only certain values are
    // accepted.
    const std::vector<ClampCase> cases = {
        {"levelEarning2", 5000, [](const DataManager& d) { return d.state.listLevelEarning[2]; },
         200},
        {"levelEarning1", 0, [](const DataManager& d) { return d.state.listLevelEarning[1]; }, 1},
        {"levelSpeed0", -3, [](const DataManager& d) { return d.state.listLevelSpeed[0]; }, 1},
        {"levelSpeed5", 101, [](const DataManager& d) { return d.state.listLevelSpeed[5]; }, 100},
        {"levelWorker4", 999, [](const DataManager& d) { return d.state.listLevelWorker[4]; }, 100},
        {"levelSaleSpeed1", 500, [](const DataManager& d) { return d.state.listLevelSaleSpeed[1]; },
         100},
        {"levelSalePrice0", 0, [](const DataManager& d) { return d.state.listLevelSalePrice[0]; },
         1},
        {"levelSaleSlot", 77, [](const DataManager& d) { return d.state.levelSaleSlot; }, 10},
        {"levelSaleSpeed", -1, [](const DataManager& d) { return d.state.levelSaleSpeed; }, 1},
        {"levelSalePrice", 201, [](const DataManager& d) { return d.state.levelSalePrice; }, 200},
        {"captainID6", 12, [](const DataManager& d) { return d.state.listCaptainID[6]; }, 11},
        {"captainID0", -1, [](const DataManager& d) { return d.state.listCaptainID[0]; }, 0},
        {"currentSaleZone", 3, [](const DataManager& d) { return d.state.currentSaleZone; }, 2},
        {"currentSaleZone", -2, [](const DataManager& d) { return d.state.currentSaleZone; }, 0},
        {"numMapUnlocked", 5, [](const DataManager& d) { return d.state.numMapUnlocked; }, 2},
        {"numMapUnlocked", 0, [](const DataManager& d) { return d.state.numMapUnlocked; }, 1},
        {"numLevel", 0, [](const DataManager& d) { return d.state.numLevel; }, 1},
        {"numUpgrade", 7, [](const DataManager& d) { return d.state.numUpgrade; }, 1},
        {"numUpgrade", 50, [](const DataManager& d) { return d.state.numUpgrade; }, 50},
        {"numPartCompleted3", -4,
         [](const DataManager& d) { return d.state.listNumPartCompleted[3]; }, 0},
        {"numPartDecorCompleted1", -1,
         [](const DataManager& d) { return d.state.listNumPartDecorTransported[1]; }, 0},
        // In range: kept as stored; 200 was the top of the table's rows before they went on.
        {"levelEarning0", 200, [](const DataManager& d) { return d.state.listLevelEarning[0]; },
         200},
        {"levelSalePrice1", 200, [](const DataManager& d) { return d.state.listLevelSalePrice[1]; },
         200},
        {"captainID3", 11, [](const DataManager& d) { return d.state.listCaptainID[3]; }, 11},
    };
    // The managers are built once and the store is not cleared between rows. That works because a
    // row reads only the key it has just written, and a key that comes twice, such as
    // numMapUnlocked, is overwritten before the next load.
    BuildManagers();
    for (const ClampCase& c : cases) {
        store.SetInt(c.key, c.stored);
        data->LoadData();
        EXPECT_EQ(c.read(*data), c.expected) << c.key << " = " << c.stored;
    }
}

// LoadingManager reads currentMap and DataManager reads the rest, so both loads are needed. The
// level bar is cut from 3 to its full 1, the NaN time gives the default 0, and negative money and
// unlock time are raised to 0.
TEST_F(DataManagerLoad, StoredMapIndexAndFloatsOutsideTheirRangeAreKeptWithin) {
    store.SetInt("currentMap", 9);
    store.SetInt("numMapUnlocked", 2);
    store.SetFloat("currentExp", 3.0f);
    store.SetFloat("currentSaleTime", std::nanf(""));
    store.SetFloat("moneyTotal", -20.0f);
    store.SetFloat("timeUnlockCounted1", -1.0f);
    BuildManagers();
    // BuildManagers was asked for map 0, so the 1 expected next shows that the stored 9 was read
    // and cut to the last of the two maps.
    loading->LoadData();
    EXPECT_EQ(loading->currentMap, 1);
    data->LoadData();
    EXPECT_EQ(data->state.currentExp, 1.0f);
    EXPECT_EQ(data->state.currentSaleTime, 0.0f);
    EXPECT_EQ(ui->state.moneyTotal, 0.0);
    EXPECT_EQ(data->state.listTimeUnlockCounted[1], 0.0f);
    // Below the range the index goes to the other end, map 0.
    store.SetInt("currentMap", -1);
    loading->LoadData();
    EXPECT_EQ(loading->currentMap, 0);
    // A map the player has not bought is not opened.
    store.SetInt("currentMap", 1);
    // Index 1 exists, but with one map unlocked the highest index allowed is 0.
    store.SetInt("numMapUnlocked", 1);
    loading->LoadData();
    EXPECT_EQ(loading->currentMap, 0);
}

// A save from before the key told whether the ship in the sale had left its zone: it had once
// its test began (some of its 20 s are gone); the stored key, when there, is taken as it is.
TEST_F(DataManagerLoad, WhetherTheSaleShipLeftItsZoneIsToldByItsTestInAnOlderSave) {
    struct Case {
        // 1 means that the test place is free, 0 that a ship holds it.
        int parking;
        float timeLeft;
        int storedLeft;  // -1: no key
        int expected;
    };
    // Without the key, a ship holding the place with the full 20 s left has not begun its test and
    // gives 0, while 12.5 s or 0 s left gives 1. With the place free the answer is 0 even at 5 s.
    // In the last two rows the stored key overrules the time: 0 stays 0 at 12.5 s, and 1 stays 1
    // at 20 s.
    const Case cases[] = {
        {0, 20.0f, -1, 0}, {0, 12.5f, -1, 1}, {0, 0.0f, -1, 1},
        {1, 5.0f, -1, 0},  {0, 12.5f, 0, 0},  {0, 20.0f, 1, 1},
    };
    // Only the length of the test is needed from the table. It is attached after BuildManagers,
    // which makes a new DataManager for each row, and before the load that compares the time left
    // with it.
    auto table = std::make_shared<quayForge_Ecotable>();
    table->Constant.resize(1);
    table->Constant.front().testing_time = 20;
    for (const Case& c : cases) {
        store.SetInt("isParkingAvailable", c.parking);
        store.SetFloat("currentSaleTime", c.timeLeft);
        // Dropped first so that a row without the key cannot see one written by an earlier row,
        // whatever their order.
        store.Remove("saleShipLeftZone");
        if (c.storedLeft >= 0) {
            store.SetInt("saleShipLeftZone", c.storedLeft);
        }
        BuildManagers();
        data->upgradeDatas = table;
        data->LoadData();
        EXPECT_EQ(data->state.isSaleShipLeftZone, c.expected)
            << "parking " << c.parking << ", " << c.timeLeft << " s left, key " << c.storedLeft;
    }
}

TEST_F(DataManagerLoad, ALaterLoadReplacesTheArrays) {
    BuildManagers();
    data->LoadData();
    data->state.listLevelEarning[0] = 42;
    // Makes the list seven long. A load that appended would leave more than six entries, and one
    // that only assigned by index would leave the 9 at the end; comparing the whole vector catches
    // both.
    data->state.listLevelEarning.push_back(9);
    data->LoadData();
    EXPECT_EQ(data->state.listLevelEarning, (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace qf::test

namespace qf::test {
namespace {

// Table rows are numbered from 0, so the highest level is the row count less one: five income rows
// give level 4. The two counts are not reduced, so twelve captain rows give 12. The six upgrade
// tables have different sizes, which shows up a limit taken from the wrong one.
TEST(DataManagerLimits, TheHighestLevelIsTheLastRowsNumber) {
    quayForge_Ecotable table;
    table.Upgrade_Income.resize(5);
    table.Upgrade_Speed.resize(4);
    table.Upgrade_Worker.resize(3);
    table.Upgrade_Slot.resize(0);
    table.Upgrade_Speed_Test.resize(7);
    table.Upgrade_Income_Test.resize(8);
    table.Captain_Data.resize(12);
    table.Session_Reward.resize(3);
    const DataManager::StateLimits l = DataManager::StateLimits::Of(table);
    EXPECT_EQ(l.maxLevelEarning, 4);
    EXPECT_EQ(l.maxLevelSpeed, 3);
    EXPECT_EQ(l.maxLevelWorker, 2);
    EXPECT_EQ(l.maxLevelSaleSlot, 1);  // no rows: level 1 stays the only level
    EXPECT_EQ(l.maxLevelSaleSpeed, 6);
    EXPECT_EQ(l.maxLevelSalePrice, 7);
    EXPECT_EQ(l.captainCount, 12);
    EXPECT_EQ(l.sessionRewardCount, 3);
}

}  // namespace
}  // namespace qf::test
