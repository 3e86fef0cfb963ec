/*
 * Keeps the game state in step with a key-value store: the state is filled key by key within
 * limits, and written back every few seconds, on pause and on quit. Awake must run first, since it
 * takes the limits from the economy table and settles whether the daily counters carry on or
 * restart. LoadData then sizes the lists, reads them through the table of rules and opens the way
 * for saves, which do nothing until then. The income methods work on the same state, through
 * formulas kept elsewhere, and add the share bonus on top.
 */
#include "game/core/DataManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/CompanyKeys.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SavedMoney.hpp"
#include "game/core/SavedValueReader.hpp"
#include "game/core/economy/IncomeFormula.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace qf {

namespace {

// Two maps of three zones make 6 zone entries, and two maps of four slots make 8 captain entries.
// A global zone is map * 3 + zone, so zone 2 of map 1 is entry 5.
constexpr int kZones = DataManager::kTotalMap * DataManager::kZonesPerMap;
constexpr int kCaptainSlots = DataManager::kTotalMap * DataManager::kCaptainSlotsPerMap;

// Array keys are the base name followed by the index in decimal, without separator.
std::string Key(const char* base, int index) {
    return base + std::to_string(index);
}

// Writes as many entries as the list holds now, so an empty list writes nothing and leaves the
// stored keys as they were.
void WriteInts(eng::KeyValueStore& store, const char* base, const std::vector<int>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        store.SetInt(Key(base, static_cast<int>(i)), list[i]);
    }
}

// The upper bound for saved floats that have no tighter one. It also caps moneyTotal, although
// that is a double.
constexpr float kFloatMax = std::numeric_limits<float>::max();
// No booster lasts longer than a day; a larger saved time is damage.
constexpr int kBoostMaxSeconds = 86400;

using Rule = DataManager::IntRule;
using Outside = SavedValueReader::OutOfRange;

// The values below fill IntRule in the order its fields are declared. The null list and the unset
// step are what make ReadIntRule take the single-value path, so a field added in the middle of
// IntRule has to be added in all three helpers.
Rule Single(const char* key, int GameState::*value, int def, int lo, int hi,
            Outside outside = Outside::Clamp) {
    return Rule{key, nullptr, value, 0, def, lo, hi, outside, std::nullopt};
}

// List and value both stay null here; only the trailing step member is set, and ReadIntRule has to
// test it before the other two.
Rule Step(const char* key, LessonStep GameState::*step, int def, int lo, int hi) {
    return Rule{key, nullptr, nullptr, 0, def, lo, hi, Outside::Clamp, std::nullopt, step};
}

Rule Array(const char* key, std::vector<int> GameState::*list, int entries, int def, int lo, int hi,
           Outside outside = Outside::Clamp, std::optional<int> firstZoneDefault = {}) {
    return Rule{key, list, nullptr, entries, def, lo, hi, outside, firstZoneDefault};
}

}  // namespace

DataManager::StateLimits DataManager::StateLimits::Of(const quayForge_Ecotable& table) {
    // Row 0 is not a level, so the top level is the row count less one: 51 rows give 50. A table
    // with one row or none gives 1, which keeps the upper bound from falling below the rules'
    // lowest level of 1.
    auto top = [](size_t rows) { return std::max(1, static_cast<int>(rows) - 1); };
    StateLimits l;
    l.maxLevelEarning = top(table.Upgrade_Income.size());
    l.maxLevelSpeed = top(table.Upgrade_Speed.size());
    l.maxLevelWorker = top(table.Upgrade_Worker.size());
    l.maxLevelSaleSlot = top(table.Upgrade_Slot.size());
    l.maxLevelSaleSpeed = top(table.Upgrade_Speed_Test.size());
    l.maxLevelSalePrice = top(table.Upgrade_Income_Test.size());
    // Plain counts, not highest indices: IntRules takes one off for the captain index, while the
    // number of claimed session rewards may reach the full count.
    l.captainCount = static_cast<int>(table.Captain_Data.size());
    l.sessionRewardCount = static_cast<int>(table.Session_Reward.size());
    return l;
}

// The order matters. DailyCheck reads the claimed count against limits.sessionRewardCount and
// fills listSessionClaim by index, so the limits must be taken and the list sized before it runs.
// With no table set, the cost lists are not built here and the limits keep their defaults.
void DataManager::Awake() {
    instance = eng::WeakRef<DataManager>(this);
    if (upgradeDatas) {
        BuildEconomyLists();
        limits = StateLimits::Of(*upgradeDatas);
    }
    state.totalMap = kTotalMap;
    state.listSessionClaim.assign(kSessionRewards, 0);
    DailyCheck();
}

// Clears the shared pointer only while it still names this object, so a yard destroyed after its
// successor has woken does not unregister the successor.
void DataManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<DataManager>();
    }
}

eng::KeyValueStore& DataManager::Store() const {
    eng::KeyValueStore* store = GetEngine().store;
    if (!store) {
        throw std::logic_error("DataManager: the engine has no key-value store");
    }
    return *store;
}

std::string DataManager::SaleKey(const std::string& base, int map) {
    return map == 0 ? base : Key(base.c_str(), map);
}

// The result picks zones and saved keys, so it is held to 0..1 whatever the loading manager says,
// and is 0 when there is no such manager.
int DataManager::CurrentMap() const {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? std::clamp(loading->currentMap, 0, kTotalMap - 1) : 0;
}

void DataManager::BuildEconomyLists() {
    if (!upgradeDatas) {
        throw std::logic_error("DataManager: no economy table to build the lists from");
    }
    EconomyLists::BuildFrom(*upgradeDatas);
}

float DataManager::GetFormulaIncome(float income, float worker, float speed) {
    return IncomeFormula::GetFormulaIncome(income, worker, speed);
}

// Gathered anew for each income query, so a level bought a moment ago already counts.
IncomeState DataManager::Levels() const {
    IncomeState levels;
    levels.listLevelEarning = state.listLevelEarning;
    levels.listLevelSpeed = state.listLevelSpeed;
    levels.listLevelWorker = state.listLevelWorker;
    levels.listOperatorUnlock = state.listOperatorUnlock;
    levels.numMapUnlocked = state.numMapUnlocked;
    return levels;
}

// Returns 0 without a table. The share factor is applied here, after the formula: 5 shares earned
// give 1 + 0.02 * 5 = 1.1, so a map making 200 a second yields 220.
float DataManager::GetIncomeForMap(int map) const {
    if (!upgradeDatas) {
        return 0.0f;
    }
    // The shares of the company's sales raise all income.
    return IncomeFormula::GetIncomeForMap(*upgradeDatas, *this, Levels(), map) *
           static_cast<float>(state.company.IncomeFactor());
}

float DataManager::GetIncomeFromOtherMap(int map) const {
    if (!upgradeDatas) {
        return 0.0f;
    }
    return IncomeFormula::GetIncomeFromOtherMap(*upgradeDatas, *this, Levels(), map) *
           static_cast<float>(state.company.IncomeFactor());
}

// Both parts already carry the share factor, so it must not be applied again to the sum. They are
// added as doubles to lose less of a small map's income beside a large one's.
double DataManager::IncomePerSecond() const {
    const int map = CurrentMap();
    return static_cast<double>(GetIncomeForMap(map)) +
           static_cast<double>(GetIncomeFromOtherMap(map));
}

// A date never stored reads as 0, which is below any real day, month or year, so DailyCheck treats
// a fresh store as a new day.
int DataManager::GetDay(const eng::KeyValueStore& store) {
    return store.GetInt("day", 0);
}
int DataManager::GetMonth(const eng::KeyValueStore& store) {
    return store.GetInt("month", 0);
}
int DataManager::GetYear(const eng::KeyValueStore& store) {
    return store.GetInt("year", 0);
}
void DataManager::SetDay(eng::KeyValueStore& store, int day) {
    store.SetInt("day", day);
}
void DataManager::SetMonth(eng::KeyValueStore& store, int month) {
    store.SetInt("month", month);
}
void DataManager::SetYear(eng::KeyValueStore& store, int year) {
    store.SetInt("year", year);
}

// Awake is the only caller, so the date is compared once at the start and not while the yard runs.
// It throws without a clock, because no day could be told from another.
void DataManager::DailyCheck() {
    eng::KeyValueStore& store = Store();
    const eng::LocalClock* clock = GetEngine().clock;
    if (!clock) {
        throw std::logic_error("DataManager: the engine has no local clock");
    }
    const eng::DateTime now = clock->Now();
    // Component-wise, so a clock set back counts as today as long as no part is smaller.
    const bool today =
        GetYear(store) >= now.year && GetMonth(store) >= now.month && GetDay(store) >= now.day;
    // With year and month equal, a stored day of 12 and a clock at 10 still counts as today and
    // the counters carry on. A clock at 13 restarts them. The stored date is left alone on this
    // path.
    if (today) {
        SavedValueReader read(store, GetLog());
        state.timeOnline = read.Float("timeOnline", 0.0f, 0.0f, kFloatMax);
        state.numSessionRewardClaimed = read.Int("numSRClaimed", 0, 0, limits.sessionRewardCount);
        state.isSessionRewardClaimed = read.Flag("isSRClaimed", 0);
        // Writes by index into the list Awake sized to kSessionRewards; LoadData does not touch
        // these claims, so what is read here stands.
        for (int i = 0; i < kSessionRewards; ++i) {
            state.listSessionClaim[i] = read.Flag(Key("sessionClaim", i), 0);
        }
        return;
    }
    GetLog().Write("New Day");
    state.timeOnline = 0.0f;
    state.numSessionRewardClaimed = 0;
    state.isSessionRewardClaimed = 0;
    state.listSessionClaim.assign(kSessionRewards, 0);
    // The restarted values go into the store with the new date: a game killed before its next
    // save must not read yesterday's claims as today's.
    store.SetFloat("timeOnline", state.timeOnline);
    store.SetInt("numSRClaimed", state.numSessionRewardClaimed);
    store.SetInt("isSRClaimed", state.isSessionRewardClaimed);
    WriteInts(store, "sessionClaim", state.listSessionClaim);
    SetDay(store, now.day);
    SetMonth(store, now.month);
    SetYear(store, now.year);
}

// Built on each call because several upper bounds come from limits, which Awake may have replaced.
// A rule only covers reading: a new row also needs its line in SaveData, and an array needs its
// size set in LoadData.
std::vector<DataManager::IntRule> DataManager::IntRules() const {
    constexpr int kAny = std::numeric_limits<int>::max();
    // A flag outside 0..1 has no nearest meaning, so it falls back to its default, while a level
    // too high keeps the closest one allowed. With a top of 50, a saved levelSpeed of 99 loads as
    // 50, but a saved hireCaptain of 7 loads as 0.
    constexpr auto kDefault = SavedValueReader::OutOfRange::Default;
    constexpr auto kClamp = SavedValueReader::OutOfRange::Clamp;
    // Captain indices start at 0, so 6 captains allow 0..5. An empty captain table gives 0 instead
    // of -1, which would lie below the rule's lowest value.
    const int lastCaptain = std::max(0, limits.captainCount - 1);
    // Single(key, field, default, lowest, highest[, what a value outside takes]);
    // Array(base, field, entries, default, lowest, highest[, outside[, first zone's default]]).
    return {
        Array("numPartCompleted", &GameState::listNumPartCompleted, kZones, 0, 0, kAny),
        Array("numPartDecorCompleted", &GameState::listNumPartDecorTransported, kZones, 0, 0, kAny),
        Array("levelEarning", &GameState::listLevelEarning, kZones, 1, 1, limits.maxLevelEarning),
        Array("levelSpeed", &GameState::listLevelSpeed, kZones, 1, 1, limits.maxLevelSpeed),
        Array("levelWorker", &GameState::listLevelWorker, kZones, 1, 1, limits.maxLevelWorker),
        // The first zone of each map starts unlocked; the others start locked.
        Array("operatorUnlock", &GameState::listOperatorUnlock, kZones, 0, 0, 1, kDefault, 1),
        Array("hireCaptain", &GameState::listHireCaptain, kCaptainSlots, 0, 0, 1, kDefault),
        Array("captainID", &GameState::listCaptainID, kCaptainSlots, 0, 0, lastCaptain),
        Single("musicStatus", &GameState::musicStatus, 1, 0, 1, kDefault),
        Single("soundStatus", &GameState::soundStatus, 1, 0, 1, kDefault),
        Single("notiStatus", &GameState::notiStatus, 1, 0, 1, kDefault),
        // The level bar lasts 2 * level - 1 seconds: the top level keeps that far from overflow.
        Single("numLevel", &GameState::numLevel, 1, 1, kMaxLevel),
        Single("statusLevelUp", &GameState::statusLevelUp, 0, 0, 1, kDefault),
        Single("levelSaleSlot", &GameState::levelSaleSlot, 1, 1, limits.maxLevelSaleSlot),
        Single("levelSaleSpeed", &GameState::levelSaleSpeed, 1, 1, limits.maxLevelSaleSpeed),
        Single("levelSalePrice", &GameState::levelSalePrice, 1, 1, limits.maxLevelSalePrice),
        Array("levelSaleSpeed", &GameState::listLevelSaleSpeed, kTotalMap, 1, 1,
              limits.maxLevelSaleSpeed),
        Array("levelSalePrice", &GameState::listLevelSalePrice, kTotalMap, 1, 1,
              limits.maxLevelSalePrice),
        Array("parkingSlot", &GameState::listParkingData, kParkingSlotsStored, 0,
              std::numeric_limits<int>::min(), kAny, kClamp),
        Single("numUpgrade", &GameState::numUpgrade, 1, 1, 50, kDefault),
        Step("tutorialStep", &GameState::numTutorialStep, 0, 0, kAny),
        Single("numStep1", &GameState::numStep1, 0, 0, kAny),
        Single("numStep2", &GameState::numStep2, 0, 0, kAny),
        Array("zoneFinish", &GameState::listZoneFinish, kZones, 0, 0, 1, kDefault),
        Array("zoneIsAvailable", &GameState::listZoneIsAvailable, kZones, 1, 0, 1, kDefault),
        Array("waitTurn", &GameState::listWaitTurn, kZones, 0, 0, kAny),
        Single("isMapUnlocked", &GameState::isMenuMapUnlocked, 0, 0, 1, kDefault),
        Single("numMapUnlocked", &GameState::numMapUnlocked, 1, 1, kTotalMap),
        Array("isWaitToUnlock", &GameState::listMapIsWaitToUnlock, kTotalMap, 0, 0, 1, kDefault),
    };
}

void DataManager::ReadIntRule(SavedValueReader& read, const IntRule& rule) {
    // Must come before the list test: a step rule has neither list nor value, and would otherwise
    // go through a null member pointer.
    if (rule.step) {
        state.*rule.step =
            static_cast<LessonStep>(read.Int(rule.key, rule.def, rule.lo, rule.hi, rule.outside));
        return;
    }
    if (!rule.list) {
        state.*rule.value = read.Int(rule.key, rule.def, rule.lo, rule.hi, rule.outside);
        return;
    }
    std::vector<int>& list = state.*rule.list;
    // Never reads past the list, so a list that was not sized first loads nothing. For parkingSlot
    // this gives 3 of the 6 entries.
    const int entries = std::min<int>(rule.entries, static_cast<int>(list.size()));
    for (int i = 0; i < entries; ++i) {
        // For operatorUnlock, entries 0 and 3 open a map and default to 1, while 1, 2, 4 and 5
        // default to 0. This concerns only the default; a valid stored value wins.
        const int def =
            rule.firstZoneDefault && i % kZonesPerMap == 0 ? *rule.firstZoneDefault : rule.def;
        list[i] = read.Int(Key(rule.key, i), def, rule.lo, rule.hi, rule.outside);
    }
}

void DataManager::LoadData() {
    SavedValueReader read(Store(), GetLog());

    // Every list is sized before the rules run, since ReadIntRule goes no further than the list's
    // present size. The fill values also remain wherever no key is read, as in entries 3 to 5 of
    // listParkingData.
    state.listNumPartCompleted.assign(kZones, 0);
    state.listNumPartDecorTransported.assign(kZones, 0);
    state.listLevelEarning.assign(kZones, 1);
    state.listLevelSpeed.assign(kZones, 1);
    state.listLevelWorker.assign(kZones, 1);
    state.listOperatorUnlock.assign(kZones, 0);
    state.listParkingData.assign(kZones, 0);
    state.listHireCaptain.assign(kCaptainSlots, 0);
    state.listCaptainID.assign(kCaptainSlots, 0);
    state.listLevelSalePrice.assign(kTotalMap, 1);
    state.listLevelSaleSpeed.assign(kTotalMap, 1);
    state.listZoneFinish.assign(kZones, 0);
    state.listZoneIsAvailable.assign(kZones, 1);
    state.listWaitTurn.assign(kZones, 0);
    state.listMapIsWaitToUnlock.assign(kTotalMap, 0);
    state.listTimeUnlockCounted.assign(kTotalMap, 0.0f);

    state.moneyTotal = SavedMoney::Read(read, Store(), "moneyTotal", 0.0, kFloatMax);
    keptMoneyPerPart = read.Float("moneyPerPart", 500.0f, 0.0f, kFloatMax);
    for (const IntRule& rule : IntRules()) {
        ReadIntRule(read, rule);
    }
    // The rule for numUpgrade only bounds it to 1..50, so a saved 25 gets through and is caught
    // here.
    if (state.numUpgrade != 1 && state.numUpgrade != 10 && state.numUpgrade != 50) {
        GetLog().Write(fmt::format(
            "Saved value 'state.numUpgrade' = {} is not 1, 10 or 50; using 1", state.numUpgrade));
        state.numUpgrade = 1;
    }
    state.currentExp = read.Float("currentExp", 0.0f, 0.0f, 1.0f);
    // The test place belongs to the map whose yard loads; map 0 keeps the keys saved so far.
    saleMap = CurrentMap();
    // SaveData builds these keys from saleMap and not from CurrentMap, so the values return to the
    // map they came from even if the current map has changed since.
    state.isParkingAvailable = read.Int(SaleKey("isParkingAvailable", saleMap), 1, 0, 1,
                                        SavedValueReader::OutOfRange::Default);
    state.currentSaleZone = read.Int(SaleKey("currentSaleZone", saleMap), 0, 0, kZonesPerMap - 1);
    state.currentSaleTime = read.Float(SaleKey("currentSaleTime", saleMap), 0.0f, 0.0f, kFloatMax);
    // A save from before this key: a ship whose test had begun had surely left its zone.
    const bool testBegun =
        state.isParkingAvailable == 0 && upgradeDatas && !upgradeDatas->Constant.empty() &&
        state.currentSaleTime < static_cast<float>(upgradeDatas->Constant.front().testing_time);
    // The guess serves only as the default when the key is absent. With a testing_time of 60, a
    // taken place with 45 seconds left gives 1, and one still at 60 gives 0.
    state.isSaleShipLeftZone = read.Flag(SaleKey("saleShipLeftZone", saleMap), testBegun ? 1 : 0);
    for (int m = 0; m < kTotalMap; ++m) {
        state.listTimeUnlockCounted[m] =
            read.Float(Key("timeUnlockCounted", m), 0.0f, 0.0f, kFloatMax);
    }
    CompanyKeys::Read(read, Store(), state.company);
    state.boostIncomeLeft = read.Float("boostIncomeLeft", 0.0f, 0.0f, kBoostMaxSeconds);
    // The tier is in minutes, so the one-day limit becomes 86400 / 60 = 1440.
    state.boostIncomeMinutes = read.Int("boostIncomeMinutes", 0, 0, kBoostMaxSeconds / 60);
    // Play time towards the next snapshot carries over from the last run. Capping it at one
    // interval means a damaged value can make a snapshot due at once, but no more than that.
    timeSinceSnapshot = read.Float(SaveSnapshots::kPlayKey, 0.0f, 0.0f,
                                   static_cast<float>(SaveSnapshots::kIntervalSeconds));
    // Set after all the reads, so a first load that throws halfway leaves saving switched off and
    // the stored game untouched.
    isLoaded = true;
}

void DataManager::SaveData() {
    if (!isLoaded || savesHeld) {
        return;
    }
    eng::KeyValueStore& store = Store();
    // The first global zone of the current map, 0 or 3. The hull keys below are written from here
    // on, so with map 1 running they end in 3, 4 and 5.
    const int base = CurrentMap() * kZonesPerMap;

    SavedMoney::Write(store, "moneyTotal", state.moneyTotal);
    CompanyKeys::Write(store, state.company);
    store.SetFloat("moneyPerPart", keptMoneyPerPart);
    // Hull progress comes from the running yard, not from the state's part lists, which keep what
    // was loaded.
    if (yardSources.hullProgress) {
        for (int z = 0; z < kZonesPerMap; ++z) {
            const std::optional<HullProgress> hull = yardSources.hullProgress(z);
            // A zone may report progress without a hull, and then its stored part count is kept.
            // The decor count in the next loop is written even so.
            if (hull && hull->parts) {
                store.SetInt(Key("numPartCompleted", base + z), *hull->parts);
            }
        }
        for (int z = 0; z < kZonesPerMap; ++z) {
            if (const std::optional<HullProgress> hull = yardSources.hullProgress(z)) {
                store.SetInt(Key("numPartDecorCompleted", base + z), hull->decor);
            }
        }
    }
    WriteInts(store, "levelEarning", state.listLevelEarning);
    WriteInts(store, "levelSpeed", state.listLevelSpeed);
    WriteInts(store, "levelWorker", state.listLevelWorker);
    WriteInts(store, "operatorUnlock", state.listOperatorUnlock);
    WriteInts(store, "sessionClaim", state.listSessionClaim);
    WriteInts(store, "hireCaptain", state.listHireCaptain);
    WriteInts(store, "captainID", state.listCaptainID);
    // Only the first three entries have keys. LoadData has sized the list to six by the time
    // isLoaded lets a save get this far.
    for (int i = 0; i < kParkingSlotsStored; ++i) {
        store.SetInt(Key("parkingSlot", i), state.listParkingData[i]);
    }
    store.SetInt("musicStatus", state.musicStatus);
    store.SetInt("soundStatus", state.soundStatus);
    store.SetInt("notiStatus", state.notiStatus);
    store.SetInt("numLevel", state.numLevel);
    store.SetInt("statusLevelUp", state.statusLevelUp);
    // Stamped on every save and not just on quitting, so a game that is killed still leaves the
    // time of its last save.
    state.timeexit = GetEngine().clock->Now().ToIsoString();
    store.SetString("exittime", state.timeexit);
    // The bar's fill is copied into the state as well as the store. With no bar to ask, the
    // state's present value is written again.
    if (yardSources.levelBarFill) {
        if (const std::optional<float> fill = yardSources.levelBarFill()) {
            state.currentExp = *fill;
        }
    }
    store.SetFloat("currentExp", state.currentExp);
    store.SetInt("levelSaleSlot", state.levelSaleSlot);
    store.SetInt("levelSaleSpeed", state.levelSaleSpeed);
    store.SetInt("levelSalePrice", state.levelSalePrice);
    // These keys end in the map's number, levelSaleSpeed0 and levelSaleSpeed1, so they do not
    // clash with the single levelSaleSpeed written above.
    WriteInts(store, "levelSaleSpeed", state.listLevelSaleSpeed);
    WriteInts(store, "levelSalePrice", state.listLevelSalePrice);
    store.SetFloat("boostIncomeLeft", state.boostIncomeLeft);
    store.SetInt("boostIncomeMinutes", state.boostIncomeMinutes);
    store.SetFloat("timeOnline", state.timeOnline);
    store.SetInt("numSRClaimed", state.numSessionRewardClaimed);
    store.SetInt("isSRClaimed", state.isSessionRewardClaimed);
    store.SetInt("numUpgrade", state.numUpgrade);
    store.SetInt("tutorialStep", static_cast<int>(state.numTutorialStep));
    store.SetInt("numStep1", state.numStep1);
    store.SetInt("numStep2", state.numStep2);
    store.SetInt(SaleKey("isParkingAvailable", saleMap), state.isParkingAvailable);
    store.SetInt(SaleKey("currentSaleZone", saleMap), state.currentSaleZone);
    store.SetFloat(SaleKey("currentSaleTime", saleMap), state.currentSaleTime);
    store.SetInt(SaleKey("saleShipLeftZone", saleMap), state.isSaleShipLeftZone);
    WriteInts(store, "zoneFinish", state.listZoneFinish);
    WriteInts(store, "zoneIsAvailable", state.listZoneIsAvailable);
    WriteInts(store, "waitTurn", state.listWaitTurn);
    store.SetInt("isMapUnlocked", state.isMenuMapUnlocked);
    store.SetInt("numMapUnlocked", state.numMapUnlocked);
    WriteInts(store, "isWaitToUnlock", state.listMapIsWaitToUnlock);
    for (int m = 0; m < kTotalMap; ++m) {
        store.SetFloat(Key("timeUnlockCounted", m), state.listTimeUnlockCounted[m]);
    }
    // Any completed save restarts the interval, including one made on pause, so the periodic save
    // does not follow right behind it.
    timeSinceSave = 0.0;
}

void DataManager::SaveAll() {
    // Checked here as well as in SaveData, because the loading manager's save and the snapshot
    // must be held back too.
    if (savesHeld) {
        return;
    }
    SaveData();
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->SaveData();
    }
    // Before the first load SaveData has written nothing, so there is no state of this yard worth
    // a snapshot, and the stored play time must not be overwritten with a fresh counter.
    if (!isLoaded) {
        return;
    }
    // Every ten minutes of play the saved state is also kept as a snapshot inside the save.
    eng::KeyValueStore& store = Store();
    if (timeSinceSnapshot >= SaveSnapshots::kIntervalSeconds) {
        // Taken after both saves above, so the snapshot holds the values just written and not
        // those of the save before.
        SaveSnapshots::Take(store, GetEngine().clock->Now().ToIsoString());
        timeSinceSnapshot = 0.0;
    }
    // Stored on every save, after a possible reset to 0. A player who quits seven minutes after a
    // snapshot gets the next one after three more minutes of play.
    store.SetFloat(SaveSnapshots::kPlayKey, static_cast<float>(timeSinceSnapshot));
}

void DataManager::Update() {
    // Time online stops counting once the claimed flag is set, until the flag is cleared again, as
    // DailyCheck does on a new day. It runs on scaled time, unlike the two timers below.
    if (state.isSessionRewardClaimed == 0) {
        state.timeOnline += GetTime().deltaTime;
    }
    // Counted in unscaled time so a changed time scale does not stretch the interval.
    timeSinceSave += GetTime().unscaledDeltaTime;
    timeSinceSnapshot += GetTime().unscaledDeltaTime;
    if (timeSinceSave >= kSaveIntervalSeconds) {
        SaveAll();
        // SaveData returns without resetting the timer while saves are held or nothing is loaded.
        // Without this reset SaveAll would then be called on every frame.
        timeSinceSave = 0.0;
    }
}

void DataManager::OnApplicationPause(bool paused) {
    // Saves on the way into the pause, not on the way out, because a mobile system may kill a
    // paused app without any quit call.
    if (paused) {
        SaveAll();
    }
}

void DataManager::OnApplicationQuit() {
    // Does not wait for the interval, so the seconds since the last periodic save are kept too.
    SaveAll();
}

}  // namespace qf
