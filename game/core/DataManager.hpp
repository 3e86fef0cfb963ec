#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/GameState.hpp"
#include "game/core/SavedValueReader.hpp"
#include "game/core/economy/EconomyLists.hpp"
#include "game/core/economy/IncomeState.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"

#include <functional>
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
    static constexpr int kTotalMap = GameState::kTotalMap;
    static constexpr int kZonesPerMap = GameState::kZonesPerMap;
    static constexpr int kCaptainSlotsPerMap = GameState::kCaptainSlotsPerMap;
    static constexpr int kSessionRewards = GameState::kSessionRewards;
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

    explicit DataManager(GameState& yardState) : state(yardState) {}

    static DataManager* Instance() { return instance.Get(); }

    // The yard's game state, which this loads from and saves to the store.
    GameState& state;

    // The economy table, set by the yard's builder before the scene's objects are created.
    std::shared_ptr<const quayForge_Ecotable> upgradeDatas;
    // Taken from the table when created; what a loaded level or index is kept within.
    StateLimits limits;

    // What a save takes from the running yard beyond the state, handed over by the yard's
    // builder: each hull's progress, and the level bar's fill. A source that is unset, or whose
    // yard object is gone (nullopt), leaves those keys as they were stored.
    struct HullProgress {
        std::optional<int> parts;  // the parts of the zone's hull that are built, if it has one
        int decor = 0;             // the decor pieces delivered to it
    };
    struct YardSources {
        std::function<std::optional<HullProgress>(int zone)> hullProgress;
        std::function<std::optional<float>()> levelBarFill;
    };
    YardSources yardSources;

    // Re-creates the state arrays and reads every key into the state. Each value is
    // checked against its rule (IntRules, and the floats in LoadData): levels and indices are
    // kept within what the table and arrays hold, flags are 0 or 1, and a bad value takes its
    // default, logged by key, while the rest of the save is kept.
    void LoadData();

    // How one stored int, or each entry of an int array, is read: a new saved int of the state
    // is one more row of IntRules.
    struct IntRule {
        const char* key;                    // the key, or an array's base name
        std::vector<int> GameState::*list;  // the array read, or null for a single value
        int GameState::*value;              // the single value read, when list is null
        int entries;                        // array entries stored (from index 0)
        int def;
        int lo;
        int hi;
        SavedValueReader::OutOfRange outside = SavedValueReader::OutOfRange::Clamp;
        std::optional<int> firstZoneDefault;    // another default for each map's first zone
        LessonStep GameState::*step = nullptr;  // the lesson step read, when neither is set
    };
    std::vector<IntRule> IntRules() const;
    // Writes every key; the other map's part counts keep their stored values. Does nothing
    // before the first LoadData, so a save can never overwrite the stored game with defaults.
    void SaveData();
    bool IsLoaded() const { return isLoaded; }
    // The stored "moneyPerPart": nothing pays it, but the save format has the key, so it is read
    // (and checked) and written back as it was.
    float KeptMoneyPerPart() const { return keptMoneyPerPart; }
    // From now on this yard saves nothing (the periodic, pause and quit saves included): the
    // save was replaced under it (an import) and the yard is about to be loaded again from it.
    void HoldSaves() { savesHeld = true; }
    // The key of a test-place value of a map: the base name for map 0, base + map after.
    static std::string SaleKey(const std::string& base, int map);

    // Builds the seven cost and income lists from upgradeDatas.
    void BuildEconomyLists();
    // Money per second of one zone, of a map's unlocked zones, of the other unlocked maps.
    static float GetFormulaIncome(float income, float worker, float speed);
    float GetIncomeForMap(int map) const;
    float GetIncomeFromOtherMap(int map) const;
    // The rows' income a second of every open map, the current one's and the others', with
    // the shares' factor: what the level and time-online rewards are sized by.
    double IncomePerSecond() const;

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

    // SaveData, then the current map (and a snapshot when one is due).
    void SaveAll();

private:
    // Keeps today's time-online values, or restarts them when the calendar day changed.
    void DailyCheck();
    void ReadIntRule(SavedValueReader& read, const IntRule& rule);
    eng::KeyValueStore& Store() const;
    int CurrentMap() const;
    IncomeState Levels() const;

    static inline eng::WeakRef<DataManager> instance;
    bool isLoaded = false;
    float keptMoneyPerPart = 500.0f;
    bool savesHeld = false;
    // The map whose test-place values were loaded, and are saved.
    int saleMap = 0;
    double timeSinceSave = 0.0;
    double timeSinceSnapshot = 0.0;
};

}  // namespace qf
