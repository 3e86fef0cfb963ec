// The save in the browser's storage: one item rewritten whole per commit, read back at start,
// a damaged item kept under another name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/BrowserStorageBackend.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SaveTransfer.hpp"

namespace {

using eng::BrowserStorageBackend;
using eng::KeyValueStore;

// The name of the live save item; a copy moved aside gets this name plus a tag and a time.
constexpr const char* kItem = "quayforge.save";

// Local storage as a map, shared by the "page loads" of one test.
struct FakeStorage {
    std::map<std::string, std::string> items;
    int sets = 0;
    int failSets = 0;  // while above zero, each Set fails as a full storage does
};

// Keeps a reference to the test's FakeStorage, not a copy, so a new backend finds what an earlier
// one left there, as a reloaded page would. The state must outlive it.
class FakeBrowserStorage final : public eng::BrowserStorage {
public:
    explicit FakeBrowserStorage(FakeStorage& state) : state(state) {}
    std::optional<std::string> Get(const std::string& name) override {
        auto it = state.items.find(name);
        if (it == state.items.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    bool Set(const std::string& name, const std::string& value, std::string& error) override {
        if (state.failSets > 0) {
            // One refusal uses up one count and leaves the items alone, so failSets = 1 refuses
            // the next Set and lets the one after it through.
            --state.failSets;
            error = "QuotaExceededError";
            return false;
        }
        ++state.sets;
        state.items[name] = value;
        return true;
    }
    void Remove(const std::string& name) override { state.items.erase(name); }

private:
    FakeStorage& state;
};

// 2026-12-25 10:30:00 local time, so the moved-aside names are known.
std::time_t Christmas() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 25;
    t.tm_hour = 10;
    t.tm_min = 30;
    // Minus one lets mktime work out daylight saving itself. A fixed 0 could shift the hour where
    // summer time runs in December, and the expected names ending in 103000 would no longer match.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

struct BrowserStore : testing::Test {
    BrowserStore() { log.Capture(true, false); }

    // Kept apart from Open() so a test can ask the backend what it found before a KeyValueStore
    // takes ownership. Each call stands for one page load on the same state.
    std::unique_ptr<BrowserStorageBackend> Backend() {
        return std::make_unique<BrowserStorageBackend>(std::make_unique<FakeBrowserStorage>(state),
                                                       kItem, log, Christmas);
    }
    std::unique_ptr<KeyValueStore> Open() {
        return std::make_unique<KeyValueStore>(Backend(), log);
    }

    eng::Log log;
    FakeStorage state;
};

// The first store is destroyed with its scope before the second opens, so the values read at the
// end can only come from the stored item.
TEST_F(BrowserStore, EveryTypeComesBackAfterAReloadBitForBit) {
    {
        auto store = Open();
        store->SetInt("level", -2147483647 - 1);
        store->SetFloat("nan", std::nanf(""));
        store->SetFloat("negativeZero", -0.0f);
        store->SetFloat("money", 1234.5f);
        store->SetString("name", "Kai \xE2\x9A\x93 \"quay\"\n");
        store->SetString("empty", "");
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("level"), -2147483647 - 1);
    // NaN is unequal to itself and -0.0f equals 0.0f, so plain comparisons would prove nothing
    // here. The defaults 0.0f and 1.0f fail these checks, so a lost key shows up too.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
    EXPECT_TRUE(std::signbit(store->GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(store->GetFloat("money"), 1234.5f);
    EXPECT_EQ(store->GetString("name"), "Kai \xE2\x9A\x93 \"quay\"\n");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->Entries().size(), 6u);
}

TEST_F(BrowserStore, EachCommitWritesTheWholeSaveAsOneItem) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Commit();
    store->SetInt("b", 3);
    store->Commit();
    store->Commit();  // nothing changed: nothing written
    EXPECT_EQ(state.sets, 2);
    ASSERT_EQ(state.items.size(), 1u);
    // The second write still holds the key the first one wrote.
    std::map<std::string, eng::StoreValue> saved;
    std::string reason;
    // Decodes the raw item instead of opening a second store. Below, at() and std::get<int> throw
    // if a key is missing or came back as another type.
    ASSERT_TRUE(BrowserStorageBackend::Decode(state.items.at(kItem), saved, reason)) << reason;
    EXPECT_EQ(std::get<int>(saved.at("a")), 1);
    EXPECT_EQ(std::get<int>(saved.at("b")), 3);
}

TEST_F(BrowserStore, AFullStorageKeepsTheOldSaveAndTheChangesForTheNextCommit) {
    auto store = Open();
    store->SetInt("coins", 10);
    store->Commit();
    const std::string before = state.items.at(kItem);
    state.failSets = 1;
    store->SetInt("coins", 20);
    store->SetInt("gems", 1);
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(state.items.at(kItem), before);
    // A flush, because a Commit after a failure may wait out a retry delay. Both coins = 20 and
    // gems = 1 must still be pending for the reload to see them.
    EXPECT_TRUE(store->Flush());
    auto reloaded = Open();
    EXPECT_EQ(reloaded->GetInt("coins"), 20);
    EXPECT_EQ(reloaded->GetInt("gems"), 1);
}

TEST_F(BrowserStore, ADamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    // Goes from the outside in: text that does not parse, a wrong top level, a wrong format or
    // version, missing entries, then single bad entries, one of which condemns the whole save. Of
    // the numbers, 2147483648 is one past the largest int and 4294967296 one past the largest
    // unsigned 32-bit value.
    const char* damaged[] = {
        "",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{",
        "[1,2,3]",
        "{\"format\":7,\"version\":1,\"entries\":{}}",
        "{\"format\":\"other\",\"version\":1,\"entries\":{}}",
        "{\"format\":\"quayforge-save\",\"version\":0,\"entries\":{}}",
        "{\"format\":\"quayforge-save\",\"version\":1}",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{\"a\":[0,2147483648]}}",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{\"a\":[0,1.5]}}",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{\"a\":[1,4294967296]}}",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{\"a\":[1,-1]}}",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{\"a\":[2,5]}}",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{\"a\":[3,5]}}",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{\"a\":[0]}}",
        "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{\"a\":\"x\"}}",
    };
    // A save cut short by a NUL is damaged as a whole, and kept whole.
    std::string withNul = "{\"format\":\"quayforge-save\",\"version\":1,\"entries\":{}}";
    // Added as a char: a NUL inside a literal would end the text when it is turned into a
    // std::string, so this case cannot sit in the array above.
    withNul += '\0';
    withNul += "and what followed";
    std::vector<std::string> cases(std::begin(damaged), std::end(damaged));
    cases.push_back(withNul);
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Clears the copy moved aside by the previous case. With the clock standing still, the
        // next copy would otherwise find its name taken and get a -1 suffix.
        state = FakeStorage{};
        state.items[kItem] = text;
        auto backend = Backend();
        // The item is read and moved while the backend is constructed, so these checks need no
        // store. They come before the std::move below, which leaves the pointer null.
        EXPECT_EQ(backend->MovedAsideTo(), "quayforge.save.corrupt-20261225-103000");
        EXPECT_TRUE(backend->IsOpen());
        EXPECT_EQ(state.items.at("quayforge.save.corrupt-20261225-103000"), text);
        EXPECT_EQ(state.items.count(kItem), 0u);
        KeyValueStore store(std::move(backend), log);
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Commit());
    }
}

TEST_F(BrowserStore, ANewerGamesSaveIsLeftAsItIsAndNothingIsSavedOverIt) {
    // The version has to decide before the entries do, or a newer save holding entries unknown
    // here would be taken for damaged and moved aside.
    const std::string later =
        "{\"format\":\"quayforge-save\",\"version\":2,\"entries\":{\"a\":[7,\"x\"]}}";
    state.items[kItem] = later;
    auto backend = Backend();
    EXPECT_TRUE(backend->NeedsNewerGame());
    EXPECT_TRUE(backend->MovedAsideTo().empty());
    EXPECT_FALSE(backend->IsOpen());
    KeyValueStore store(std::move(backend), log);
    EXPECT_EQ(store.GetHealth(), KeyValueStore::Health::MemoryOnly);
    store.SetInt("x", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(state.items.size(), 1u);
    EXPECT_EQ(state.items.at(kItem), later);
    EXPECT_TRUE(log.Contains(
        "Save quayforge.save is made by a newer version of the game (save version 2); leaving it "
        "as it is and saving nothing"));
}

TEST_F(BrowserStore, AStorageTheBrowserRefusesRunsWithoutSavingAndSaysWhy) {
    // Its Get answers as an empty storage does, so at opening only Unavailable() tells a blocked
    // storage from a first start.
    class Refused final : public eng::BrowserStorage {
    public:
        std::string Unavailable() const override { return "the browser blocks storage"; }
        std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
        bool Set(const std::string&, const std::string&, std::string& error) override {
            error = "SecurityError";
            return false;
        }
        void Remove(const std::string&) override {}
    };
    KeyValueStore store(
        std::make_unique<BrowserStorageBackend>(std::make_unique<Refused>(), kItem, log, Christmas),
        log);
    EXPECT_EQ(store.GetHealth(), KeyValueStore::Health::MemoryOnly);
    EXPECT_EQ(store.Problem(), "the browser blocks storage");
}

// The fixed clock gives both copies the same time, so the second must find another name: with the
// one ending in 103000 taken, it gets 103000-1.
TEST_F(BrowserStore, AnEarlierDamagedCopyIsNeverOverwritten) {
    state.items[kItem] = "broken twice";
    state.items["quayforge.save.corrupt-20261225-103000"] = "broken once";
    auto backend = Backend();
    EXPECT_EQ(backend->MovedAsideTo(), "quayforge.save.corrupt-20261225-103000-1");
    EXPECT_EQ(state.items.at("quayforge.save.corrupt-20261225-103000"), "broken once");
    EXPECT_EQ(state.items.at("quayforge.save.corrupt-20261225-103000-1"), "broken twice");
}

TEST_F(BrowserStore, ADamagedSaveThatCannotBeCopiedIsLeftAloneAndNothingIsSaved) {
    state.items[kItem] = "not json";
    // The single refusal hits the copy under the new name. The original may be removed only after
    // that copy is stored, or the player's data would be gone.
    state.failSets = 1;
    auto backend = Backend();
    EXPECT_FALSE(backend->IsOpen());
    EXPECT_TRUE(backend->MovedAsideTo().empty());
    EXPECT_EQ(backend->MemoryOnlyReason(),
              "the save quayforge.save is damaged and could not be kept aside");
    KeyValueStore store(std::move(backend), log);
    store.SetInt("x", 1);
    // The refusal is used up by now, so the storage would accept a Set. Commit fails because the
    // backend stayed closed, which keeps x from replacing the damaged item.
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(state.items.at(kItem), "not json");
    EXPECT_TRUE(log.Contains(
        "Save quayforge.save is corrupt (not JSON) and could not be moved aside; running without "
        "saving"));
}

TEST_F(BrowserStore, AResetMovesTheSaveAsideUnderItsOwnTag) {
    {
        auto store = Open();
        store->SetInt("level", 9);
        store->Commit();
    }
    FakeBrowserStorage storage(state);
    EXPECT_EQ(BrowserStorageBackend::MoveAside(storage, kItem, "reset", log, Christmas),
              "quayforge.save.reset-20261225-103000");
    EXPECT_TRUE(Open()->Entries().empty());
    // Nothing to move: nothing happens.
    EXPECT_TRUE(
        BrowserStorageBackend::MoveAside(storage, "absent", "reset", log, Christmas).empty());
}

// An import replaces the whole save, removing the keys the code lacks: in the browser's one item
// the removals and the new values land together, and a full storage keeps the old save whole.
TEST_F(BrowserStore, AnImportLandsWholeOrNotAtAllAndItsRemovedKeysStayRemoved) {
    {
        auto source = Open();
        source->SetFloat("moneyTotal", 900.0f);
        source->SetInt("numLevel", 7);
        source->Commit();
    }
    const std::string code = qf::SaveTransfer::Export(*Open());
    // Empties the storage so the target starts without the source's keys; numLevel can then come
    // only from the code.
    state.items.clear();
    auto store = Open();
    store->SetFloat("moneyTotal", 5.0f);
    store->SetInt("onlyHere", 1);
    ASSERT_TRUE(store->Commit());
    const std::string before = state.items.at(kItem);

    // Changes the store in memory alone; the stored item stays as it was until a commit lands, as
    // the refused one below shows.
    ASSERT_TRUE(qf::SaveTransfer::Import(*store, code, "now").ok);
    state.failSets = 1;
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(state.items.at(kItem), before);
    EXPECT_EQ(Open()->GetInt("onlyHere"), 1);

    ASSERT_TRUE(store->Flush());
    auto reloaded = Open();
    EXPECT_FALSE(reloaded->HasKey("onlyHere"));
    EXPECT_EQ(reloaded->GetFloat("moneyTotal"), 900.0f);
    EXPECT_EQ(reloaded->GetInt("numLevel"), 7);
    // The save it replaced is snapshot 1, and restoring it removes the imported-only key again.
    std::string error;
    // Restored from a reopened store, so the snapshot must have been saved along with the values.
    ASSERT_TRUE(qf::SaveSnapshots::Restore(*reloaded, 1, "later", error)) << error;
    ASSERT_TRUE(reloaded->Flush());
    auto restored = Open();
    EXPECT_EQ(restored->GetInt("onlyHere"), 1);
    EXPECT_FALSE(restored->HasKey("numLevel"));
    EXPECT_EQ(restored->GetFloat("moneyTotal"), 5.0f);
}

}  // namespace
