#include "game/core/DataManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SavedValueReader.hpp"
#include "game/core/economy/IncomeFormula.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/GameUIManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace qf {

namespace {

constexpr int kZones = DataManager::kTotalMap * DataManager::kZonesPerMap;
constexpr int kCaptainSlots = DataManager::kTotalMap * DataManager::kCaptainSlotsPerMap;

// Array keys are the base name followed by the index in decimal, without separator.
std::string Key(const char* base, int index) {
    return base + std::to_string(index);
}

void WriteInts(eng::KeyValueStore& store, const char* base, const std::vector<int>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        store.SetInt(Key(base, static_cast<int>(i)), list[i]);
    }
}

constexpr float kFloatMax = std::numeric_limits<float>::max();

using Rule = DataManager::IntRule;
using Outside = SavedValueReader::OutOfRange;

Rule Single(const char* key, int DataManager::*value, int def, int lo, int hi,
            Outside outside = Outside::Clamp) {
    return Rule{key, nullptr, value, 0, def, lo, hi, outside, std::nullopt};
}

Rule Array(const char* key, std::vector<int> DataManager::*list, int entries, int def, int lo,
           int hi, Outside outside = Outside::Clamp, std::optional<int> firstZoneDefault = {}) {
    return Rule{key, list, nullptr, entries, def, lo, hi, outside, firstZoneDefault};
}

}  // namespace

DataManager::StateLimits DataManager::StateLimits::Of(const quayForge_Ecotable& table) {
    auto top = [](size_t rows) { return std::max(1, static_cast<int>(rows) - 1); };
    StateLimits l;
    l.maxLevelEarning = top(table.Upgrade_Income.size());
    l.maxLevelSpeed = top(table.Upgrade_Speed.size());
    l.maxLevelWorker = top(table.Upgrade_Worker.size());
    l.maxLevelSaleSlot = top(table.Upgrade_Slot.size());
    l.maxLevelSaleSpeed = top(table.Upgrade_Speed_Test.size());
    l.maxLevelSalePrice = top(table.Upgrade_Income_Test.size());
    l.captainCount = static_cast<int>(table.Captain_Data.size());
    l.sessionRewardCount = static_cast<int>(table.Session_Reward.size());
    return l;
}

void DataManager::Awake() {
    instance = eng::WeakRef<DataManager>(this);
    if (upgradeDatas) {
        GetAllExcelData();
        limits = StateLimits::Of(*upgradeDatas);
    }
    totalMap = kTotalMap;
    listSessionClaim.assign(kSessionRewards, 0);
    DailyCheck();
}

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

int DataManager::CurrentMap() const {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? std::clamp(loading->currentMap, 0, kTotalMap - 1) : 0;
}

void DataManager::GetAllExcelData() {
    if (!upgradeDatas) {
        throw std::logic_error("DataManager: no economy table to build the lists from");
    }
    EconomyLists::GetAllExcelData(*upgradeDatas);
}

float DataManager::GetFormulaIncome(float income, float worker, float speed) {
    return IncomeFormula::GetFormulaIncome(income, worker, speed);
}

IncomeState DataManager::Levels() const {
    IncomeState state;
    state.listLevelEarning = listLevelEarning;
    state.listLevelSpeed = listLevelSpeed;
    state.listLevelWorker = listLevelWorker;
    state.listOperatorUnlock = listOperatorUnlock;
    state.numMapUnlocked = numMapUnlocked;
    return state;
}

float DataManager::GetIncomeForMap(int map) const {
    if (!upgradeDatas) {
        return 0.0f;
    }
    return IncomeFormula::GetIncomeForMap(*upgradeDatas, *this, Levels(), map);
}

float DataManager::GetIncomeFromOtherMap(int map) const {
    if (!upgradeDatas) {
        return 0.0f;
    }
    return IncomeFormula::GetIncomeFromOtherMap(*upgradeDatas, *this, Levels(), map);
}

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
    if (today) {
        SavedValueReader read(store, GetLog());
        timeOnline = read.Float("timeOnline", 0.0f, 0.0f, kFloatMax);
        numSessionRewardClaimed = read.Int("numSRClaimed", 0, 0, limits.sessionRewardCount);
        isSessionRewardClaimed = read.Flag("isSRClaimed", 0);
        for (int i = 0; i < kSessionRewards; ++i) {
            listSessionClaim[i] = read.Flag(Key("sessionClaim", i), 0);
        }
        return;
    }
    GetLog().Write("New Day");
    timeOnline = 0.0f;
    numSessionRewardClaimed = 0;
    isSessionRewardClaimed = 0;
    listSessionClaim.assign(kSessionRewards, 0);
    // The restarted values go into the store with the new date: a game killed before its next
    // save must not read yesterday's claims as today's.
    store.SetFloat("timeOnline", timeOnline);
    store.SetInt("numSRClaimed", numSessionRewardClaimed);
    store.SetInt("isSRClaimed", isSessionRewardClaimed);
    WriteInts(store, "sessionClaim", listSessionClaim);
    SetDay(store, now.day);
    SetMonth(store, now.month);
    SetYear(store, now.year);
}

std::vector<DataManager::IntRule> DataManager::IntRules() const {
    using DM = DataManager;
    constexpr int kAny = std::numeric_limits<int>::max();
    constexpr auto kDefault = SavedValueReader::OutOfRange::Default;
    constexpr auto kClamp = SavedValueReader::OutOfRange::Clamp;
    const int lastCaptain = std::max(0, limits.captainCount - 1);
    // Single(key, field, default, lowest, highest[, what a value outside takes]);
    // Array(base, field, entries, default, lowest, highest[, outside[, first zone's default]]).
    return {
        Array("numPartCompleted", &DM::listNumPartCompleted, kZones, 0, 0, kAny),
        Array("numPartDecorCompleted", &DM::listNumPartDecorTransported, kZones, 0, 0, kAny),
        Array("levelEarning", &DM::listLevelEarning, kZones, 1, 1, limits.maxLevelEarning),
        Array("levelSpeed", &DM::listLevelSpeed, kZones, 1, 1, limits.maxLevelSpeed),
        Array("levelWorker", &DM::listLevelWorker, kZones, 1, 1, limits.maxLevelWorker),
        // The first zone of each map starts unlocked; the others start locked.
        Array("operatorUnlock", &DM::listOperatorUnlock, kZones, 0, 0, 1, kDefault, 1),
        Array("hireCaptain", &DM::listHireCaptain, kCaptainSlots, 0, 0, 1, kDefault),
        Array("captainID", &DM::listCaptainID, kCaptainSlots, 0, 0, lastCaptain),
        Single("musicStatus", &DM::musicStatus, 1, 0, 1, kDefault),
        Single("soundStatus", &DM::soundStatus, 1, 0, 1, kDefault),
        Single("notiStatus", &DM::notiStatus, 1, 0, 1, kDefault),
        // The level bar lasts 2 * level - 1 seconds: the top level keeps that far from overflow.
        Single("numLevel", &DM::numLevel, 1, 1, kMaxLevel),
        Single("statusLevelUp", &DM::statusLevelUp, 0, 0, 1, kDefault),
        Single("levelSaleSlot", &DM::levelSaleSlot, 1, 1, limits.maxLevelSaleSlot),
        Single("levelSaleSpeed", &DM::levelSaleSpeed, 1, 1, limits.maxLevelSaleSpeed),
        Single("levelSalePrice", &DM::levelSalePrice, 1, 1, limits.maxLevelSalePrice),
        Array("levelSaleSpeed", &DM::listLevelSaleSpeed, kTotalMap, 1, 1, limits.maxLevelSaleSpeed),
        Array("levelSalePrice", &DM::listLevelSalePrice, kTotalMap, 1, 1, limits.maxLevelSalePrice),
        Array("parkingSlot", &DM::listParkingData, kParkingSlotsStored, 0,
              std::numeric_limits<int>::min(), kAny, kClamp),
        Single("numUpgrade", &DM::numUpgrade, 1, 1, 50, kDefault),
        Single("tutorialStep", &DM::numTutorialStep, 0, 0, kAny),
        Single("numStep1", &DM::numStep1, 0, 0, kAny),
        Single("numStep2", &DM::numStep2, 0, 0, kAny),
        Array("zoneFinish", &DM::listZoneFinish, kZones, 0, 0, 1, kDefault),
        Array("zoneIsAvailable", &DM::listZoneIsAvailable, kZones, 1, 0, 1, kDefault),
        Array("waitTurn", &DM::listWaitTurn, kZones, 0, 0, kAny),
        Single("isMapUnlocked", &DM::isMenuMapUnlocked, 0, 0, 1, kDefault),
        Single("numMapUnlocked", &DM::numMapUnlocked, 1, 1, kTotalMap),
        Array("isWaitToUnlock", &DM::listMapIsWaitToUnlock, kTotalMap, 0, 0, 1, kDefault),
    };
}

void DataManager::ReadIntRule(SavedValueReader& read, const IntRule& rule) {
    if (!rule.list) {
        this->*rule.value = read.Int(rule.key, rule.def, rule.lo, rule.hi, rule.outside);
        return;
    }
    std::vector<int>& list = this->*rule.list;
    const int entries = std::min<int>(rule.entries, static_cast<int>(list.size()));
    for (int i = 0; i < entries; ++i) {
        const int def =
            rule.firstZoneDefault && i % kZonesPerMap == 0 ? *rule.firstZoneDefault : rule.def;
        list[i] = read.Int(Key(rule.key, i), def, rule.lo, rule.hi, rule.outside);
    }
}

void DataManager::LoadData() {
    SavedValueReader read(Store(), GetLog());

    listNumPartCompleted.assign(kZones, 0);
    listNumPartDecorTransported.assign(kZones, 0);
    listLevelEarning.assign(kZones, 1);
    listLevelSpeed.assign(kZones, 1);
    listLevelWorker.assign(kZones, 1);
    listOperatorUnlock.assign(kZones, 0);
    listParkingData.assign(kZones, 0);
    listHireCaptain.assign(kCaptainSlots, 0);
    listCaptainID.assign(kCaptainSlots, 0);
    listLevelSalePrice.assign(kTotalMap, 1);
    listLevelSaleSpeed.assign(kTotalMap, 1);
    listZoneFinish.assign(kZones, 0);
    listZoneIsAvailable.assign(kZones, 1);
    listWaitTurn.assign(kZones, 0);
    listMapIsWaitToUnlock.assign(kTotalMap, 0);
    listTimeUnlockCounted.assign(kTotalMap, 0.0f);

    if (GameUIManager* ui = GameUIManager::Instance()) {
        ui->moneyTotal = read.Float("moneyTotal", 0.0f, 0.0f, kFloatMax);
        ui->moneyPerPart = read.Float("moneyPerPart", 500.0f, 0.0f, kFloatMax);
    }
    for (const IntRule& rule : IntRules()) {
        ReadIntRule(read, rule);
    }
    if (numUpgrade != 1 && numUpgrade != 10 && numUpgrade != 50) {
        GetLog().Write(
            fmt::format("Saved value 'numUpgrade' = {} is not 1, 10 or 50; using 1", numUpgrade));
        numUpgrade = 1;
    }
    currentExp = read.Float("currentExp", 0.0f, 0.0f, 1.0f);
    // The test place belongs to the map whose yard loads; map 0 keeps the keys saved so far.
    saleMap = CurrentMap();
    isParkingAvailable = read.Int(SaleKey("isParkingAvailable", saleMap), 1, 0, 1,
                                  SavedValueReader::OutOfRange::Default);
    currentSaleZone = read.Int(SaleKey("currentSaleZone", saleMap), 0, 0, kZonesPerMap - 1);
    currentSaleTime = read.Float(SaleKey("currentSaleTime", saleMap), 0.0f, 0.0f, kFloatMax);
    // A save from before this key: a ship whose test had begun had surely left its zone.
    const bool testBegun =
        isParkingAvailable == 0 && upgradeDatas && !upgradeDatas->Constant.empty() &&
        currentSaleTime < static_cast<float>(upgradeDatas->Constant.front().testing_time);
    isSaleShipLeftZone = read.Flag(SaleKey("saleShipLeftZone", saleMap), testBegun ? 1 : 0);
    for (int m = 0; m < kTotalMap; ++m) {
        listTimeUnlockCounted[m] = read.Float(Key("timeUnlockCounted", m), 0.0f, 0.0f, kFloatMax);
    }
    timeSinceSnapshot = read.Float(SaveSnapshots::kPlayKey, 0.0f, 0.0f,
                                   static_cast<float>(SaveSnapshots::kIntervalSeconds));
    isLoaded = true;
}

void DataManager::SaveData() {
    if (!isLoaded || savesHeld) {
        return;
    }
    eng::KeyValueStore& store = Store();
    GameUIManager* ui = GameUIManager::Instance();
    GameManager* game = GameManager::Instance();
    const int base = CurrentMap() * kZonesPerMap;

    if (ui) {
        store.SetFloat("moneyTotal", static_cast<float>(ui->moneyTotal));
        store.SetFloat("moneyPerPart", static_cast<float>(ui->moneyPerPart));
    }
    if (game) {
        for (int z = 0; z < kZonesPerMap; ++z) {
            if (std::optional<int> parts = game->ShipPartsCompleted(z)) {
                store.SetInt(Key("numPartCompleted", base + z), *parts);
            }
        }
        for (int z = 0; z < kZonesPerMap; ++z) {
            store.SetInt(Key("numPartDecorCompleted", base + z),
                         game->listNumPartDecorCompleted[z]);
        }
    }
    WriteInts(store, "levelEarning", listLevelEarning);
    WriteInts(store, "levelSpeed", listLevelSpeed);
    WriteInts(store, "levelWorker", listLevelWorker);
    WriteInts(store, "operatorUnlock", listOperatorUnlock);
    WriteInts(store, "sessionClaim", listSessionClaim);
    WriteInts(store, "hireCaptain", listHireCaptain);
    WriteInts(store, "captainID", listCaptainID);
    for (int i = 0; i < kParkingSlotsStored; ++i) {
        store.SetInt(Key("parkingSlot", i), listParkingData[i]);
    }
    store.SetInt("musicStatus", musicStatus);
    store.SetInt("soundStatus", soundStatus);
    store.SetInt("notiStatus", notiStatus);
    store.SetInt("numLevel", numLevel);
    store.SetInt("statusLevelUp", statusLevelUp);
    timeexit = GetEngine().clock->Now().ToIsoString();
    store.SetString("exittime", timeexit);
    if (ui) {
        currentExp = ui->LevelBarFill();
    }
    store.SetFloat("currentExp", currentExp);
    store.SetInt("levelSaleSlot", levelSaleSlot);
    store.SetInt("levelSaleSpeed", levelSaleSpeed);
    store.SetInt("levelSalePrice", levelSalePrice);
    WriteInts(store, "levelSaleSpeed", listLevelSaleSpeed);
    WriteInts(store, "levelSalePrice", listLevelSalePrice);
    store.SetFloat("timeOnline", timeOnline);
    store.SetInt("numSRClaimed", numSessionRewardClaimed);
    store.SetInt("isSRClaimed", isSessionRewardClaimed);
    store.SetInt("numUpgrade", numUpgrade);
    store.SetInt("tutorialStep", numTutorialStep);
    store.SetInt("numStep1", numStep1);
    store.SetInt("numStep2", numStep2);
    store.SetInt(SaleKey("isParkingAvailable", saleMap), isParkingAvailable);
    store.SetInt(SaleKey("currentSaleZone", saleMap), currentSaleZone);
    store.SetFloat(SaleKey("currentSaleTime", saleMap), currentSaleTime);
    store.SetInt(SaleKey("saleShipLeftZone", saleMap), isSaleShipLeftZone);
    WriteInts(store, "zoneFinish", listZoneFinish);
    WriteInts(store, "zoneIsAvailable", listZoneIsAvailable);
    WriteInts(store, "waitTurn", listWaitTurn);
    store.SetInt("isMapUnlocked", isMenuMapUnlocked);
    store.SetInt("numMapUnlocked", numMapUnlocked);
    WriteInts(store, "isWaitToUnlock", listMapIsWaitToUnlock);
    for (int m = 0; m < kTotalMap; ++m) {
        store.SetFloat(Key("timeUnlockCounted", m), listTimeUnlockCounted[m]);
    }
    timeSinceSave = 0.0;
}

void DataManager::SaveAll() {
    if (savesHeld) {
        return;
    }
    SaveData();
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->SaveData();
    }
    if (!isLoaded) {
        return;
    }
    // Every ten minutes of play the saved state is also kept as a snapshot inside the save.
    eng::KeyValueStore& store = Store();
    if (timeSinceSnapshot >= SaveSnapshots::kIntervalSeconds) {
        SaveSnapshots::Take(store, GetEngine().clock->Now().ToIsoString());
        timeSinceSnapshot = 0.0;
    }
    store.SetFloat(SaveSnapshots::kPlayKey, static_cast<float>(timeSinceSnapshot));
}

void DataManager::Update() {
    if (isSessionRewardClaimed == 0) {
        timeOnline += GetTime().deltaTime;
    }
    // Counted in unscaled time so a changed time scale does not stretch the interval.
    timeSinceSave += GetTime().unscaledDeltaTime;
    timeSinceSnapshot += GetTime().unscaledDeltaTime;
    if (timeSinceSave >= kSaveIntervalSeconds) {
        SaveAll();
        timeSinceSave = 0.0;
    }
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveAll();
    }
}

void DataManager::OnApplicationQuit() {
    SaveAll();
}

}  // namespace qf
