#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/SavedValueReader.hpp"
#include "game/core/economy/EconomyLists.hpp"
#include "game/core/economy/IncomeState.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class KeyValueStore;
}

namespace qf {

// The yard's whole persistent game state in memory, loaded from and saved to the key-value
// store, with the economy table and its cost and income lists, the time-online counter and the
// daily reset.
class DataManager : public eng::Component, public EconomyLists {
public:
    static constexpr int kTotalMap = 2;
    static constexpr int kZonesPerMap = 3;
    static constexpr int kCaptainSlotsPerMap = 4;
    static constexpr int kSessionRewards = 3;
    static constexpr int kParkingSlotsStored = 3;
    // Play time between two saves, so a crash or kill loses at most this much.
    static constexpr double kSaveIntervalSeconds = 10.0;
    // The highest level a save may hold; the level bar's 2 * level - 1 seconds stay far from
    // overflowing an int.
    static constexpr int kMaxLevel = 1000000;

    // What the economy table can index: stored levels and indices are kept within these.
    // Without a table only the lower bounds hold.
    struct StateLimits {
        static constexpr int kNoLimit = std::numeric_limits<int>::max();
        int maxLevelEarning = kNoLimit;
        int maxLevelSpeed = kNoLimit;
        int maxLevelWorker = kNoLimit;
        int maxLevelSaleSlot = kNoLimit;
        int maxLevelSaleSpeed = kNoLimit;
        int maxLevelSalePrice = kNoLimit;
        int captainCount = kNoLimit;
        int sessionRewardCount = kSessionRewards;

        // The highest level of each table is its last row's number.
        static StateLimits Of(const quayForge_Ecotable& table);
    };

    static DataManager* Instance() { return instance.Get(); }

    // The economy table, set by the yard's builder before the scene's objects are created.
    std::shared_ptr<const quayForge_Ecotable> upgradeDatas;
    // Taken from the table when created; what a loaded level or index is kept within.
    StateLimits limits;

    int numLevel = 1;
    int statusLevelUp = 0;
    float currentExp = 0.0f;
    int numUpgrade = 1;
    int musicStatus = 1;
    int soundStatus = 1;
    int notiStatus = 1;
    float timeOnline = 0.0f;
    std::string timeexit;
    int numSessionRewardClaimed = 0;
    int isSessionRewardClaimed = 0;
    std::vector<int> listSessionClaim;
    int numTutorialStep = 0;
    int numStep1 = 0;
    int numStep2 = 0;
    int totalMap = kTotalMap;
    std::vector<int> listLevelEarning;
    std::vector<int> listLevelSpeed;
    std::vector<int> listLevelWorker;
    std::vector<int> listNumPartCompleted;
    std::vector<int> listNumPartDecorTransported;
    std::vector<int> listOperatorUnlock;
    std::vector<int> listHireCaptain;
    std::vector<int> listCaptainID;
    std::vector<int> listParkingData;
    std::vector<int> listZoneFinish;
    std::vector<int> listZoneIsAvailable;
    int numMapUnlocked = 1;
    std::vector<int> listMapIsWaitToUnlock;
    std::vector<float> listTimeUnlockCounted;
    int levelSaleSlot = 1;
    int levelSaleSpeed = 1;
    int levelSalePrice = 1;
    std::vector<int> listLevelSaleSpeed;
    std::vector<int> listLevelSalePrice;
    int isParkingAvailable = 1;
    int currentSaleZone = 0;
    float currentSaleTime = 0.0f;
    // 1 once the ship in the sale has left its zone: the zone's entry of listZoneIsAvailable
    // then speaks of the zone's next ship, which a load must bring back at its waiting point.
    int isSaleShipLeftZone = 0;
    // Per global zone, the turn of its ship stopped at its waiting point (ships take the test
    // place in the order they came there, lowest first); 0 while none waits there.
    std::vector<int> listWaitTurn;
    int isMenuMapUnlocked = 0;

    // Re-creates the state arrays and reads every key (money into GameUIManager). Each value is
    // checked against its rule (IntRules, and the floats in LoadData): levels and indices are
    // kept within what the table and arrays hold, flags are 0 or 1, and a bad value takes its
    // default, logged by key, while the rest of the save is kept.
    void LoadData();

    // How one stored int, or each entry of an int array, is read: a new saved int of the state
    // is one more row of IntRules.
    struct IntRule {
        const char* key;                      // the key, or an array's base name
        std::vector<int> DataManager::*list;  // the array read, or null for a single value
        int DataManager::*value;              // the single value read, when list is null
        int entries;                          // array entries stored (from index 0)
        int def;
        int lo;
        int hi;
        SavedValueReader::OutOfRange outside = SavedValueReader::OutOfRange::Clamp;
        std::optional<int> firstZoneDefault;  // another default for each map's first zone
    };
    std::vector<IntRule> IntRules() const;
    // Writes every key; the other map's part counts keep their stored values. Does nothing
    // before the first LoadData, so a save can never overwrite the stored game with defaults.
    void SaveData();
    bool IsLoaded() const { return isLoaded; }
    // From now on this yard saves nothing (the periodic, pause and quit saves included): the
    // save was replaced under it (an import) and the yard is about to be loaded again from it.
    void HoldSaves() { savesHeld = true; }
    // The key of a test-place value of a map: the base name for map 0, base + map after.
    static std::string SaleKey(const std::string& base, int map);

    // Builds the seven cost and income lists from upgradeDatas.
    void GetAllExcelData();
    // Money per second of one zone, of a map's unlocked zones, of the other unlocked maps.
    static float GetFormulaIncome(float income, float worker, float speed);
    float GetIncomeForMap(int map) const;
    float GetIncomeFromOtherMap(int map) const;

    // The date of the last daily reset.
    static int GetDay(const eng::KeyValueStore& store);
    static int GetMonth(const eng::KeyValueStore& store);
    static int GetYear(const eng::KeyValueStore& store);
    static void SetDay(eng::KeyValueStore& store, int day);
    static void SetMonth(eng::KeyValueStore& store, int month);
    static void SetYear(eng::KeyValueStore& store, int year);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Keeps today's time-online values, or restarts them when the calendar day changed.
    void DailyCheck();
    void ReadIntRule(SavedValueReader& read, const IntRule& rule);
    // SaveData, then the current map.
    void SaveAll();
    eng::KeyValueStore& Store() const;
    int CurrentMap() const;
    IncomeState Levels() const;

    static inline eng::WeakRef<DataManager> instance;
    bool isLoaded = false;
    bool savesHeld = false;
    // The map whose test-place values were loaded, and are saved.
    int saleMap = 0;
    double timeSinceSave = 0.0;
    double timeSinceSnapshot = 0.0;
};

}  // namespace qf
