/*
 * Tests the SQLite save backend through KeyValueStore, on real files in a test directory. The
 * usual path is that Save opens a store, applies a Snapshot and commits, the store closes, and
 * Read opens the file again, so what is compared has come off the disk. Described turns values
 * into text that shows their type and float bits. Two parameterised suites share the fixture: one
 * kills a forked child at a named point of a commit, the other damages a file before opening it.
 * Captured log lines are checked as part of the expected behaviour.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "tests/unit/store/StoreTestDir.hpp"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::SqliteBackend;
using eng::StoreValue;
using qftest::ReadBytes;
using qftest::WriteBytes;

using Snapshot = std::map<std::string, StoreValue>;

// Float values compare by bits, so a NaN matches itself and -0 does not match 0.
std::string Describe(const StoreValue& value) {
    // The type name is part of the text, so an int 1 and a float 1.0 count as different.
    if (const float* f = std::get_if<float>(&value)) {
        std::uint32_t bits;
        std::memcpy(&bits, f, sizeof bits);
        return "float bits " + std::to_string(bits);
    }
    if (const int* i = std::get_if<int>(&value)) {
        return "int " + std::to_string(*i);
    }
    return "string '" + std::get<std::string>(value) + "'";
}

std::map<std::string, std::string> Described(const Snapshot& snapshot) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : snapshot) {
        out[key] = Describe(value);
    }
    return out;
}

struct StoreSqliteTest : testing::Test {
    StoreSqliteTest() { log.Capture(true, false); }

    // Each call repoints lastBackend at the new backend, which the returned store owns. Save and
    // Read come through here too, so use lastBackend only after the test's own Open and while that
    // store lives.
    std::unique_ptr<KeyValueStore> Open(const std::string& file) {
        auto backend = std::make_unique<SqliteBackend>(file, log);
        lastBackend = backend.get();
        return std::make_unique<KeyValueStore>(std::move(backend), log);
    }

    // Goes through a fresh store, so nothing an earlier store held in memory can reach the result.
    Snapshot Read(const std::string& file) {
        Snapshot snapshot;
        for (auto& entry : Open(file)->Entries()) {
            snapshot[entry.key] = entry.value;
        }
        return snapshot;
    }

    // Picks the setter by the type held, so each value is stored as that type. Keys missing from
    // values are left alone, which lets one helper make both a first save and a later change.
    static void Apply(KeyValueStore& store, const Snapshot& values) {
        for (const auto& [key, value] : values) {
            if (const int* i = std::get_if<int>(&value)) {
                store.SetInt(key, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                store.SetFloat(key, *f);
            } else {
                store.SetString(key, std::get<std::string>(value));
            }
        }
    }

    void Save(const std::string& file, const Snapshot& values) {
        auto store = Open(file);
        Apply(*store, values);
        // A failed ASSERT returns from Save only; the calling test records the failure and goes
        // on. The store is closed on return, before the caller can reopen the file.
        ASSERT_TRUE(store->Commit());
    }

    qftest::StoreTestDir dir;
    eng::Log log;
    SqliteBackend* lastBackend = nullptr;
};

float FromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST_F(StoreSqliteTest, CommitAndReopenRoundTrip) {
    const std::string file = dir.File("nested/folders/save.db");  // parents are created
    // The explicit length 3 keeps the bytes from the NUL on; without it the value would be just
    // "a". The key with a quote would break SQL made by joining text. "retyped" starts as an int
    // so that the second commit can turn it into a string.
    const Snapshot first = {
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"", std::string("empty key")},
        {"quote'; DROP TABLE kv; --", std::string("it's \"quoted\"")},
        {"utf8", std::string("\xC3\xA9t\xC3\xA9 \xE2\x9A\x93")},
        {"nul", std::string("a\0b", 3)},
        {"blank", std::string()},
        {"money", 1250.5f},
        {"retyped", 1},
    };
    Save(file, first);
    EXPECT_EQ(Described(Read(file)), Described(first));

    // A second commit writes only its changes; the rest of the save stays as it was.
    {
        auto store = Open(file);
        store->SetString("retyped", "now text");
        store->SetInt("max", 0);
        ASSERT_TRUE(store->Commit());
    }
    Snapshot expected = first;
    expected["retyped"] = std::string("now text");
    expected["max"] = 0;
    EXPECT_EQ(Described(Read(file)), Described(expected));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreSqliteTest, FloatsComeBackBitExact) {
    const float cases[] = {
        static_cast<float>(16777217.0),  // a double above 2^24 is kept as the float 16777216
        0.1f,
        -0.0f,
        FromBits(0x00000001),  // smallest subnormal
        FLT_MIN,
        -FLT_MAX,
        INFINITY,
        -INFINITY,
        FromBits(0x7FC00123),  // a NaN with a payload
    };
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and rounds to the
    // one with the even mantissa.
    EXPECT_EQ(cases[0], 16777216.0f);
    const std::string file = dir.File("save.db");
    Snapshot values;
    for (size_t i = 0; i < std::size(cases); ++i) {
        values["f" + std::to_string(i)] = cases[i];
    }
    Save(file, values);
    EXPECT_EQ(Described(Read(file)), Described(values));
}

TEST_F(StoreSqliteTest, FullDiskKeepsValuesInMemoryAndRetries) {
    const std::string file = dir.File("save.db");
    Save(file, {{"kept", 1}});
    auto store = Open(file);
    // Must follow this test's own Open: the Save above used another backend, which is gone by now.
    lastBackend->SetDiskFullForTest(true);
    const std::string big(256 * 1024, 'x');
    store->SetString("big", big);
    store->SetInt("kept", 2);
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(store->GetString("big"), big);
    // Two commits failed but one line was logged, so repeated retries on a full disk do not fill
    // the log.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Could not write the save (database or disk is full)"),
              std::string::npos)
        << log.lines[0];

    lastBackend->SetDiskFullForTest(false);
    // Nothing is set again after the failures, so Flush has to write what they left pending.
    EXPECT_TRUE(store->Flush());
    store.reset();
    const Snapshot saved = Read(file);
    EXPECT_EQ(Describe(saved.at("kept")), "int 2");
    EXPECT_EQ(std::get<std::string>(saved.at("big")), big);
}

TEST_F(StoreSqliteTest, UnusablePathRunsWithoutSavingAndNeverCrashes) {
    WriteBytes(dir.File("file"), "a plain file");
    const std::string file = dir.File("file/save.db");  // its parent is not a folder
    auto store = Open(file);
    EXPECT_FALSE(lastBackend->IsOpen());
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind from position 0 can match only at the start, which makes this a starts-with check; the
    // rest of the message is left open.
    EXPECT_EQ(log.lines[0].rfind("Could not open save file " + file + " (cannot create folder", 0),
              0u)
        << log.lines[0];
    store->SetInt("a", 1);
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(ReadBytes(dir.File("file")), "a plain file");
}

TEST_F(StoreSqliteTest, MoveAsideKeepsEveryEarlierSave) {
    const std::string file = dir.File("save.db");
    const std::time_t when = 1767225600;  // any fixed instant
    // A fixed clock gives both moves the same stamp and so forces the name clash that the "-1"
    // suffix settles. The stamp is in local time, so the expected name fits whatever time zone the
    // test runs in.
    auto clock = [&] { return when; };
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string first = file + ".reset-" + stamp;

    EXPECT_EQ(SqliteBackend::MoveAside(file, "reset", log, clock), "");  // nothing to move
    // Nor is an empty file, as the one-game lock leaves when a game ends before its first save.
    { std::ofstream(file).flush(); }
    EXPECT_EQ(SqliteBackend::MoveAside(file, "reset", log, clock), "");
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);
    Save(file, {{"run", 1}});
    EXPECT_EQ(SqliteBackend::MoveAside(file, "reset", log, clock), first);
    EXPECT_TRUE(log.Contains("Moved save file " + file + " to " + first));
    EXPECT_TRUE(Read(file).empty());
    Save(file, {{"run", 2}});
    EXPECT_EQ(SqliteBackend::MoveAside(file, "reset", log, clock), first + "-1");
    EXPECT_FALSE(fs::exists(file));

    EXPECT_EQ(Describe(Read(first).at("run")), "int 1");
    EXPECT_EQ(Describe(Read(first + "-1").at("run")), "int 2");
}

// ---- A kill in the middle of a commit leaves the old save or the new one, never a mix.

Snapshot OldSave() {
    // Cycles through the three value types: key0 is int 0, key1 is float 0.5, key2 is "old 2".
    Snapshot s;
    for (int i = 0; i < 150; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0) {
            s[key] = i;
        } else if (i % 3 == 1) {
            s[key] = i * 0.5f;
        } else {
            s[key] = "old " + std::to_string(i);
        }
    }
    return s;
}

// Every old key changes value, most change type too, and a few keys are new.
Snapshot NewChanges() {
    // The types shift by one against OldSave: key2 goes from "old 2" to int 1002, key3 from int 3
    // to float 7.75, key4 from float 2.0 to "new 4". As no old key keeps its value, any mix of the
    // two saves shows up in the comparison.
    Snapshot s;
    for (int i = 0; i < 150; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 2) {
            s[key] = i + 1000;
        } else if (i % 3 == 0) {
            s[key] = i * 0.25f + 7.0f;
        } else {
            s[key] = "new " + std::to_string(i);
        }
    }
    for (int i = 0; i < 10; ++i) {
        s["added" + std::to_string(i)] = -i;
    }
    return s;
}

// point is the name the commit hook must report for the child to be killed there. newSaveSurvives
// is true only for the point after the commit, where the changes must already be durable.
struct KillCase {
    const char* point;
    bool newSaveSurvives;
};

struct StoreKillTest : StoreSqliteTest, testing::WithParamInterface<KillCase> {};

TEST_P(StoreKillTest, ReopenShowsExactlyTheOldOrTheNewSave) {
    const std::string file = dir.File("save.db");
    Save(file, OldSave());

    // No store is open in the parent here, as Save closed its own; an SQLite connection must not
    // be carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child dies by SIGKILL at the hook; exit codes only report a test fault.
        eng::Log quiet;
        quiet.Capture(false, false);
        auto backend = std::make_unique<SqliteBackend>(file, quiet);
        const std::string point = GetParam().point;
        // The hook is set before the backend moves into the store. It holds point by reference,
        // which works because point is declared before the store and outlives it.
        backend->SetCommitHook([&](std::string_view at) {
            if (at == point) {
                // SIGKILL cannot be caught, so no destructor or rollback runs in the child and the
                // file stays as the commit left it at that moment.
                raise(SIGKILL);
            }
        });
        KeyValueStore store(std::move(backend), quiet);
        Apply(store, NewChanges());
        store.Commit();
        // Reached only if the hook did not fire at the chosen point. _exit skips exit handlers and
        // the flushing of stdio buffers copied from the parent, so the child does not repeat the
        // test runner's output.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the intended kill from any other end. A child that got to _exit(3) would typically
    // show here as status 768, which is 3 shifted left by 8 bits.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // The new save is the old one overlaid with the changes: 150 keys replaced and 10 added make
    // 160.
    Snapshot expected = OldSave();
    if (GetParam().newSaveSurvives) {
        for (const auto& [key, value] : NewChanges()) {
            expected[key] = value;
        }
    }
    EXPECT_EQ(Described(Read(file)), Described(expected));
    // The streamed message is evaluated only when the check fails, so lines[0] is read only when a
    // line exists.
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(CommitPoints, StoreKillTest,
                         testing::Values(KillCase{"before-begin", false},
                                         KillCase{"half-written", false},
                                         KillCase{"before-commit", false},
                                         KillCase{"after-commit", true}),
                         [](const auto& info) {
                             // Test names may not contain a hyphen, so "before-begin" becomes
                             // "beforebegin". Only the first one is erased, and erase throws if
                             // there is none, so each point name needs exactly one.
                             std::string name = info.param.point;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

// ---- A damaged save is moved aside untouched and the game starts with an empty one.

void MakeSqlite(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// make is a plain function pointer, so the lambdas below cannot capture; the fixture is passed in
// for those that need its Save. An empty reason accepts any text at that place.
struct CorruptCase {
    const char* name;
    const char* reason;  // the start of the reason in the log line
    void (*make)(StoreSqliteTest& test, const std::string& file);
};

struct StoreCorruptTest : StoreSqliteTest, testing::WithParamInterface<CorruptCase> {};

const CorruptCase kCorruptCases[] = {
    {"Garbage", "file is not a database",
     [](StoreSqliteTest&, const std::string& file) {
         std::string bytes;
         for (int i = 0; i < 500; ++i) {
             bytes += "not a save ";
         }
         WriteBytes(file, bytes);
         WriteBytes(file + "-wal", "stray journal bytes");
     }},
    {"Truncated", "",
     [](StoreSqliteTest& test, const std::string& file) {
         Snapshot many;
         for (int i = 0; i < 400; ++i) {
             // The values alone come to 400 * 300 = 120000 bytes, so cutting the file in half
             // loses real content and not just unused space.
             many["key" + std::to_string(i)] = std::string(300, static_cast<char>('a' + i % 26));
         }
         test.Save(file, many);
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"ForeignDatabase", "wrong schema",
     [](StoreSqliteTest&, const std::string& file) {
         MakeSqlite(file,
                    "CREATE TABLE scores(name TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES('ann', 3);");
     }},
};

TEST_P(StoreCorruptTest, IsMovedAsideAndTheStoreStartsEmpty) {
    const std::string file = dir.File("save.db");
    GetParam().make(*this, file);
    // Read before Open, since opening is what moves the file away.
    const std::string original = ReadBytes(file);
    const bool hadWal = fs::exists(file + "-wal");
    const std::string originalWal = hadWal ? ReadBytes(file + "-wal") : "";
    log.lines.clear();

    auto store = Open(file);
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    const std::string head = "Save file " + file + " is corrupt (";
    ASSERT_EQ(line.rfind(head + GetParam().reason, 0), 0u) << line;
    const std::string tail = " and starting with an empty save";
    ASSERT_NE(line.find("); moved it to " + file + ".corrupt-"), std::string::npos) << line;
    ASSERT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    // Cuts the new path out of the line, from after the first " to " up to the fixed tail. Neither
    // the save path nor the reason may contain " to ", or the cut would start too early.
    const size_t at = line.find(" to ") + 4;
    const std::string aside = line.substr(at, line.size() - tail.size() - at);

    EXPECT_EQ(ReadBytes(aside), original);
    if (hadWal) {
        EXPECT_EQ(ReadBytes(aside + "-wal"), originalWal);
    }
    // The replacement must be a working save on disk, and writing to it must leave the file moved
    // aside untouched, which is why that file is compared a second time below.
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Commit());
    store.reset();
    EXPECT_EQ(Described(Read(file)), Described({{"fresh", 1}}));
    EXPECT_EQ(ReadBytes(aside), original);
}

INSTANTIATE_TEST_SUITE_P(Files, StoreCorruptTest, testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
