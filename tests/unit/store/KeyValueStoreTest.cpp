/*
 * Checks the store's typed reads, its buffered writes and its behaviour while the backend fails,
 * against a backend held in memory. The tests set values through the store, commit, and then look
 * at the backend's committed map and write count to tell what was really written from what is only
 * pending. Setting failNextWrites makes coming writes fail, which drives the retry delay, the
 * health state and the log lines. The delay is counted in Commit calls, so no test has to sleep.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"

namespace {

using eng::KeyValueStore;
using eng::MemoryBackend;

// The store owns the backend; the raw pointer only looks into it and must not be deleted. log and
// backend have to be declared before store, since members are built in that order and store's
// initializer uses both.
struct StoreTest : testing::Test {
    StoreTest() { log.Capture(true, false); }

    eng::Log log;
    MemoryBackend* backend = new MemoryBackend();
    KeyValueStore store{std::unique_ptr<MemoryBackend>(backend), log};
};

struct ReadCase {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
    bool present;
};

TEST_F(StoreTest, AbsentOrOtherTypeYieldsTheDefault) {
    store.SetInt("level", 5);
    store.SetFloat("money", 2.5f);
    store.SetString("exittime", "x");
    // Each row reads one key as all three types. money holds 2.5f, so GetInt gives its default -1
    // and not a converted 2.
    const ReadCase cases[] = {
        {"level", 5, -1.5f, "def", true},   {"money", -1, 2.5f, "def", true},
        {"exittime", -1, -1.5f, "x", true}, {"absent", -1, -1.5f, "def", false},
        {"Level", -1, -1.5f, "def", false},  // keys are case-sensitive
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "def"), c.asString);
        EXPECT_EQ(store.HasKey(c.key), c.present);
    }
}

TEST_F(StoreTest, SettingAnotherTypeReplacesTheKey) {
    store.SetInt("k", 1);
    store.SetString("k", "one");
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetString("k"), "one");
    ASSERT_TRUE(store.Commit());
    ASSERT_EQ(backend->committed.size(), 1u);
    EXPECT_EQ(backend->committed.at("k"), eng::StoreValue("one"));
    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].TypeName(), "string");
}

TEST_F(StoreTest, WritesAreBufferedUntilCommitAndCleanCommitsCostNothing) {
    store.SetInt("b", 2);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(backend->committed.empty());

    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(backend->writeCount, 1);
    EXPECT_EQ(backend->committed.size(), 2u);
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(backend->writeCount, 1);

    store.SetInt("a", 1);  // the value it already holds
    EXPECT_FALSE(store.IsDirty());
    store.SetFloat("f", 0.0f);
    store.Commit();
    store.SetFloat("f", -0.0f);  // equal as numbers, different as stored
    EXPECT_TRUE(store.IsDirty());

    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Sorted by key: b was set before a, yet a comes first.
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[2].key, "f");
    EXPECT_EQ(entries[2].TypeName(), "float");
}

TEST_F(StoreTest, FailedWritesAreLoggedOnceAndRetriedEverySoOftenNotEveryFrame) {
    store.SetInt("a", 1);
    store.SetString("s", "kept");
    backend->failNextWrites = 1000000;  // a disk that stays full
    int attempts = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        const int before = backend->failNextWrites;
        EXPECT_FALSE(store.Commit());
        // failNextWrites drops by one for each write tried, so the difference is 1 for a real
        // attempt and 0 for a commit that only waited.
        attempts += before - backend->failNextWrites;
    }
    // Every frame used to retry: 6000 writes. Now at most every kMaxRetryDelay commits once the
    // delay has grown.
    EXPECT_LT(attempts, 20);
    EXPECT_GT(attempts, 5);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetString("s"), "kept");
    EXPECT_EQ(store.GetHealth(), eng::KeyValueStore::Health::Failing);
    EXPECT_EQ(store.Problem(), "simulated full disk");
    ASSERT_EQ(log.lines.size(), 1u);  // one line per run of failures, not one per frame
    EXPECT_EQ(log.lines[0],
              "Could not write the save (simulated full disk); keeping 2 changes in memory and "
              "retrying");

    // Room again: the next retry writes everything, and a flush never waits for the delay.
    backend->failNextWrites = 0;
    store.SetInt("b", 3);
    for (int frame = 0; frame <= eng::KeyValueStore::kMaxRetryDelay && store.IsDirty(); ++frame) {
        store.Commit();
    }
    EXPECT_FALSE(store.IsDirty());
    // The a and s left from the failed run, plus b.
    EXPECT_EQ(backend->committed.size(), 3u);
    EXPECT_EQ(store.GetHealth(), eng::KeyValueStore::Health::Saving);
    EXPECT_TRUE(log.Contains("Save written again after earlier failures"));
    // One change into Failing and one back to Saving; the repeated failures between them add none.
    EXPECT_EQ(store.HealthChanges(), 2);

    // One failure, used up by the first Commit: the second returns false because of the delay
    // alone, although the backend would take the write.
    backend->failNextWrites = 1;
    store.SetInt("c", 4);
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.Commit());  // waiting for the retry
    EXPECT_TRUE(store.Flush());    // the quit save tries at once
}

}  // namespace
