#include "game/core/DataManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/economy/IncomeFormula.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/GameUIManager.hpp"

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

void ReadInts(const eng::KeyValueStore& store, const char* base, std::vector<int>& list, int def) {
    for (size_t i = 0; i < list.size(); ++i) {
        list[i] = store.GetInt(Key(base, static_cast<int>(i)), def);
    }
}

void WriteInts(eng::KeyValueStore& store, const char* base, const std::vector<int>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        store.SetInt(Key(base, static_cast<int>(i)), list[i]);
    }
}

void ClampAll(std::vector<int>& list, int lo, int hi) {
    for (int& v : list) {
        v = std::clamp(v, lo, std::max(lo, hi));
    }
}

// A stored float that is not a number or lies outside [lo, hi] comes back within it.
float ClampFloat(float v, float lo, float hi) {
    if (std::isnan(v)) {
        return lo;
    }
    return std::clamp(v, lo, hi);
}

constexpr float kFloatMax = std::numeric_limits<float>::max();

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
        timeOnline = ClampFloat(store.GetFloat("timeOnline", 0.0f), 0.0f, kFloatMax);
        numSessionRewardClaimed =
            std::clamp(store.GetInt("numSRClaimed", 0), 0, limits.sessionRewardCount);
        isSessionRewardClaimed = store.GetInt("isSRClaimed", 0);
        for (int i = 0; i < kSessionRewards; ++i) {
            listSessionClaim[i] = store.GetInt(Key("sessionClaim", i), 0);
        }
        return;
    }
    GetLog().Write("New Day");
    timeOnline = 0.0f;
    numSessionRewardClaimed = 0;
    isSessionRewardClaimed = 0;
    listSessionClaim.assign(kSessionRewards, 0);
    SetDay(store, now.day);
    SetMonth(store, now.month);
    SetYear(store, now.year);
}

void DataManager::LoadData() {
    const eng::KeyValueStore& store = Store();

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
    listMapIsWaitToUnlock.assign(kTotalMap, 0);
    listTimeUnlockCounted.assign(kTotalMap, 0.0f);

    if (GameUIManager* ui = GameUIManager::Instance()) {
        ui->moneyTotal = store.GetFloat("moneyTotal", 0.0f);
        ui->moneyPerPart = store.GetFloat("moneyPerPart", 500.0f);
    }

    ReadInts(store, "numPartCompleted", listNumPartCompleted, 0);
    ReadInts(store, "numPartDecorCompleted", listNumPartDecorTransported, 0);
    ReadInts(store, "levelEarning", listLevelEarning, 1);
    ReadInts(store, "levelSpeed", listLevelSpeed, 1);
    ReadInts(store, "levelWorker", listLevelWorker, 1);
    // The first zone of each map starts unlocked; the others start locked.
    for (int g = 1; g < kZones; ++g) {
        listOperatorUnlock[g] = store.GetInt(Key("operatorUnlock", g), 0);
    }
    for (int m = 0; m < kTotalMap; ++m) {
        const int g = m * kZonesPerMap;
        listOperatorUnlock[g] = store.GetInt(Key("operatorUnlock", g), 1);
    }
    ReadInts(store, "hireCaptain", listHireCaptain, 0);
    ReadInts(store, "captainID", listCaptainID, 0);
    musicStatus = store.GetInt("musicStatus", 1);
    soundStatus = store.GetInt("soundStatus", 1);
    notiStatus = store.GetInt("notiStatus", 1);
    numLevel = store.GetInt("numLevel", 1);
    statusLevelUp = store.GetInt("statusLevelUp", 0);
    currentExp = store.GetFloat("currentExp", 0.0f);
    levelSaleSlot = store.GetInt("levelSaleSlot", 1);
    levelSaleSpeed = store.GetInt("levelSaleSpeed", 1);
    levelSalePrice = store.GetInt("levelSalePrice", 1);
    ReadInts(store, "levelSaleSpeed", listLevelSaleSpeed, 1);
    ReadInts(store, "levelSalePrice", listLevelSalePrice, 1);
    for (int i = 0; i < kParkingSlotsStored; ++i) {
        listParkingData[i] = store.GetInt(Key("parkingSlot", i), 0);
    }
    numUpgrade = store.GetInt("numUpgrade", 1);
    numTutorialStep = store.GetInt("tutorialStep", 0);
    numStep1 = store.GetInt("numStep1", 0);
    numStep2 = store.GetInt("numStep2", 0);
    isParkingAvailable = store.GetInt("isParkingAvailable", 1);
    currentSaleZone = store.GetInt("currentSaleZone", 0);
    currentSaleTime = store.GetFloat("currentSaleTime", 0.0f);
    ReadInts(store, "zoneFinish", listZoneFinish, 0);
    ReadInts(store, "zoneIsAvailable", listZoneIsAvailable, 1);
    isMenuMapUnlocked = store.GetInt("isMapUnlocked", 0);
    numMapUnlocked = store.GetInt("numMapUnlocked", 1);
    ReadInts(store, "isWaitToUnlock", listMapIsWaitToUnlock, 0);
    for (int m = 0; m < kTotalMap; ++m) {
        listTimeUnlockCounted[m] = store.GetFloat(Key("timeUnlockCounted", m), 0.0f);
    }

    ClampLoaded();
    isLoaded = true;
}

void DataManager::ClampLoaded() {
    // Levels index the table's rows (level L reads row L, speed also row L - 1); indices index
    // the table or the state arrays. A hand-edited or damaged save must not read past them.
    ClampAll(listLevelEarning, 1, limits.maxLevelEarning);
    ClampAll(listLevelSpeed, 1, limits.maxLevelSpeed);
    ClampAll(listLevelWorker, 1, limits.maxLevelWorker);
    ClampAll(listLevelSaleSpeed, 1, limits.maxLevelSaleSpeed);
    ClampAll(listLevelSalePrice, 1, limits.maxLevelSalePrice);
    levelSaleSlot = std::clamp(levelSaleSlot, 1, std::max(1, limits.maxLevelSaleSlot));
    levelSaleSpeed = std::clamp(levelSaleSpeed, 1, std::max(1, limits.maxLevelSaleSpeed));
    levelSalePrice = std::clamp(levelSalePrice, 1, std::max(1, limits.maxLevelSalePrice));
    ClampAll(listCaptainID, 0, limits.captainCount - 1);
    ClampAll(listNumPartCompleted, 0, std::numeric_limits<int>::max());
    ClampAll(listNumPartDecorTransported, 0, std::numeric_limits<int>::max());
    numLevel = std::max(1, numLevel);
    currentSaleZone = std::clamp(currentSaleZone, 0, kZonesPerMap - 1);
    numMapUnlocked = std::clamp(numMapUnlocked, 1, kTotalMap);
    if (numUpgrade != 1 && numUpgrade != 10 && numUpgrade != 50) {
        numUpgrade = 1;
    }
    currentExp = ClampFloat(currentExp, 0.0f, 1.0f);
    currentSaleTime = ClampFloat(currentSaleTime, 0.0f, kFloatMax);
    for (float& t : listTimeUnlockCounted) {
        t = ClampFloat(t, 0.0f, kFloatMax);
    }
    if (GameUIManager* ui = GameUIManager::Instance()) {
        ui->moneyTotal = ClampFloat(static_cast<float>(ui->moneyTotal), 0.0f, kFloatMax);
        ui->moneyPerPart = ClampFloat(static_cast<float>(ui->moneyPerPart), 0.0f, kFloatMax);
    }
}

void DataManager::SaveData() {
    if (!isLoaded) {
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
    store.SetInt("isParkingAvailable", isParkingAvailable);
    store.SetInt("currentSaleZone", currentSaleZone);
    store.SetFloat("currentSaleTime", currentSaleTime);
    WriteInts(store, "zoneFinish", listZoneFinish);
    WriteInts(store, "zoneIsAvailable", listZoneIsAvailable);
    store.SetInt("isMapUnlocked", isMenuMapUnlocked);
    store.SetInt("numMapUnlocked", numMapUnlocked);
    WriteInts(store, "isWaitToUnlock", listMapIsWaitToUnlock);
    for (int m = 0; m < kTotalMap; ++m) {
        store.SetFloat(Key("timeUnlockCounted", m), listTimeUnlockCounted[m]);
    }
    timeSinceSave = 0.0;
}

void DataManager::SaveAll() {
    SaveData();
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->SaveData();
    }
}

void DataManager::Update() {
    if (isSessionRewardClaimed == 0) {
        timeOnline += GetTime().deltaTime;
    }
    // Counted in unscaled time so a changed time scale does not stretch the interval.
    timeSinceSave += GetTime().unscaledDeltaTime;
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
