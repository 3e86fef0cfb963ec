// What happens to a save the game cannot write, may not read, or that is not a file at all, and
// how much room its write-ahead log takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SaveLock.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "tests/support/TinyDisk.hpp"
#include "tests/unit/store/StoreTestDir.hpp"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::SqliteBackend;
using qftest::ReadBytes;
using qftest::WriteBytes;

// Root may read and write anything, so permission cases run as "nobody" for their length.
struct AsUnprivileged {
    AsUnprivileged() {
        if (geteuid() == 0) {
            EXPECT_EQ(seteuid(65534), 0);
            dropped = true;
        }
    }
    ~AsUnprivileged() {
        if (dropped) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    bool dropped = false;
};

// Every file in a folder with its bytes, to show nothing was changed, made or moved. The -shm
// index is shared memory that every reader takes its place in, so only its presence counts.
std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();
        const bool index = name.size() > 4 && name.compare(name.size() - 4, 4, "-shm") == 0;
        out[name] = !entry.is_regular_file() ? "<folder>"
                    : index                  ? "<index>"
                                             : ReadBytes(entry.path().string());
    }
    return out;
}

struct SaveFileSafety : testing::Test {
    SaveFileSafety() {
        log.Capture(true, false);
        fs::permissions(dir.root, fs::perms::all);
    }

    std::unique_ptr<KeyValueStore> Open(const std::string& file) {
        auto owned = std::make_unique<SqliteBackend>(file, log);
        backend = owned.get();
        return std::make_unique<KeyValueStore>(std::move(owned), log);
    }

    // A save with a few keys, left with its write-ahead log as a killed game leaves it.
    void MakeSave(const std::string& file) {
        auto store = Open(file);
        store->SetFloat("moneyTotal", 1234.0f);
        store->SetInt("numLevel", 7);
        ASSERT_TRUE(store->Commit());
        fs::permissions(file, fs::perms::all);
    }

    // Whether some line of the log holds `part`.
    bool Logged(const std::string& part) const {
        return std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

    qftest::StoreTestDir dir;
    eng::Log log;
    SqliteBackend* backend = nullptr;
};

TEST_F(SaveFileSafety, TheWriteAheadLogStaysSmallOverALongSession) {
    const std::string file = dir.File("save.db");
    auto store = Open(file);
    // A session's worth of saves: about eighty keys, a few of them changing at every save.
    for (int i = 0; i < 80; ++i) {
        store->SetInt("key" + std::to_string(i), i);
    }
    uintmax_t largest = 0;
    for (int save = 0; save < 5000; ++save) {
        store->SetFloat("moneyTotal", static_cast<float>(save) * 37.0f);
        store->SetString("exittime", "2026-12-25T11:00:" + std::to_string(save));
        store->SetInt("key" + std::to_string(save % 80), save);
        ASSERT_TRUE(store->Commit());
        largest = std::max(largest, fs::file_size(file + "-wal"));
    }
    // It used to grow to 1000 pages (about 4 MB) for a save of a few pages, and never shrink.
    EXPECT_LE(largest, static_cast<uintmax_t>(SqliteBackend::kCheckpointPages + 8) * 4096);
    EXPECT_LT(fs::file_size(file), 64u * 1024);
}

TEST_F(SaveFileSafety, AFolderIsRefusedAndLeftAlone) {
    const std::string folder = dir.File("my-folder");
    fs::create_directory(folder);
    WriteBytes(folder + "/notes.txt", "the player's own file");
    const auto before = Files(dir.root);

    auto store = Open(folder);
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::Refused);
    EXPECT_EQ(backend->Problem(), folder + " is a folder, not a save file");
    EXPECT_EQ(Files(dir.root), before);  // it used to be renamed "….corrupt-…"
}

TEST_F(SaveFileSafety, AFileWeMayNotReadIsRefusedNotMovedAside) {
    const std::string file = dir.File("save.db");
    MakeSave(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);  // root's own file
    const auto before = Files(dir.root);
    std::unique_ptr<KeyValueStore> store;
    {
        AsUnprivileged nobody;
        if (!nobody.dropped && access(file.c_str(), R_OK) == 0) {
            GTEST_SKIP() << "cannot take away read permission here";
        }
        store = Open(file);
    }
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::Refused);
    EXPECT_NE(backend->Problem().find("cannot be read: Permission denied"), std::string::npos)
        << backend->Problem();
    EXPECT_EQ(Files(dir.root), before);
}

struct UnwritableCase {
    const char* name;
    // Makes the save readable but not writable.
    void (*lock)(const std::string& folder, const std::string& file);
};

struct SaveFileUnwritable : SaveFileSafety, testing::WithParamInterface<UnwritableCase> {};

TEST_P(SaveFileUnwritable, IsPlayedFromMemoryAndWrittenAsSoonAsItCanBe) {
    const std::string folder = dir.File("place");
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    const std::string file = folder + "/save.db";
    MakeSave(file);
    GetParam().lock(folder, file);
    const auto before = Files(dir.root);
    std::unique_ptr<KeyValueStore> store;
    {
        AsUnprivileged nobody;
        store = Open(file);
        // It used to start an empty yard, or move the file aside as corrupt.
        EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::Waiting);
        EXPECT_EQ(store->GetFloat("moneyTotal"), 1234.0f);
        EXPECT_EQ(store->GetInt("numLevel"), 7);
        store->SetInt("numLevel", 8);
        EXPECT_FALSE(store->Commit());
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(store->GetHealth(), KeyValueStore::Health::Failing);
        EXPECT_NE(store->Problem().find("Permission denied"), std::string::npos)
            << store->Problem();
        EXPECT_EQ(store->GetInt("numLevel"), 8);
    }
    fs::permissions(folder, fs::perms::all);
    EXPECT_EQ(Files(dir.root), before);
    EXPECT_TRUE(Logged("Save file " + file + " cannot be written (")) << log.lines.front();
    EXPECT_TRUE(Logged("playing from memory and trying again every so often"));

    // The place can be written again: the next try saves, where it used to stay in memory for
    // the rest of the session.
    fs::permissions(file, fs::perms::all);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetHealth(), KeyValueStore::Health::Saving);
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::ReadWrite);
    EXPECT_TRUE(Logged("Save file " + file + " can be written again"));
    store.reset();
    auto reopened = Open(file);
    EXPECT_EQ(reopened->GetInt("numLevel"), 8);
    EXPECT_EQ(reopened->GetFloat("moneyTotal"), 1234.0f);
}

const UnwritableCase kUnwritable[] = {
    {"ReadOnlyFile",
     [](const std::string&, const std::string& file) {
         fs::permissions(file,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     }},
    {"FolderWeMayNotWrite",
     [](const std::string& folder, const std::string&) {
         fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
     }},
};

INSTANTIATE_TEST_SUITE_P(Places, SaveFileUnwritable, testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

// A first start where nothing can be written yet (a full disk, a folder the player may not
// write): the new game is kept once the place allows it.
TEST_F(SaveFileSafety, ANewSaveThatCannotBeMadeYetIsWrittenWholeOnceItCan) {
    const std::string folder = dir.File("place");
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::string file = folder + "/save.db";
    std::unique_ptr<KeyValueStore> store;
    {
        AsUnprivileged nobody;
        if (!nobody.dropped && access(folder.c_str(), W_OK) == 0) {
            GTEST_SKIP() << "cannot take away write permission here";
        }
        store = Open(file);
        EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::Waiting);
        store->SetFloat("moneyTotal", 50.0f);
        store->SetInt("numLevel", 2);
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(fs::exists(file));
    }
    fs::permissions(folder, fs::perms::all);
    EXPECT_TRUE(store->Flush());
    store.reset();
    auto reopened = Open(file);
    EXPECT_EQ(reopened->GetFloat("moneyTotal"), 50.0f);
    EXPECT_EQ(reopened->GetInt("numLevel"), 2);
}

// A save that could not be written, then removed: the game holds all there is, and writes it.
TEST_F(SaveFileSafety, AWaitingSaveThatIsRemovedIsWrittenWholeOnceItCanBe) {
    const std::string folder = dir.File("place");
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    const std::string file = folder + "/save.db";
    MakeSave(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::unique_ptr<KeyValueStore> store;
    {
        AsUnprivileged nobody;
        if (!nobody.dropped && access(file.c_str(), W_OK) == 0) {
            GTEST_SKIP() << "cannot take away write permission here";
        }
        store = Open(file);
        store->SetInt("numLevel", 8);
        EXPECT_FALSE(store->Flush());
    }
    fs::remove_all(folder);
    // It used to give up: "changed by something else", played from memory for good.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::ReadWrite);
    store.reset();
    auto reopened = Open(file);
    EXPECT_EQ(reopened->GetInt("numLevel"), 8);
    EXPECT_EQ(reopened->GetFloat("moneyTotal"), 1234.0f);
}

// While the game waited, something else changed the file: the changes alone would make a save
// of neither, so the file is left as it is.
TEST_F(SaveFileSafety, ASaveChangedByOthersWhileWaitingIsLeftAlone) {
    const std::string file = dir.File("save.db");
    MakeSave(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::unique_ptr<KeyValueStore> store;
    {
        AsUnprivileged nobody;
        if (!nobody.dropped && access(file.c_str(), W_OK) == 0) {
            GTEST_SKIP() << "cannot take away write permission here";
        }
        store = Open(file);
        store->SetInt("numLevel", 8);
        EXPECT_FALSE(store->Flush());
    }
    SqliteBackend* waiting = backend;
    fs::permissions(file, fs::perms::all);
    {
        auto other = Open(file);
        other->SetInt("numLevel", 40);
        ASSERT_TRUE(other->Commit());
    }
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(waiting->GetMode(), SqliteBackend::Mode::MemoryOnly);
    store.reset();
    EXPECT_EQ(Open(file)->GetInt("numLevel"), 40);
}

TEST_F(SaveFileSafety, AValueOfAnUnknownTypeIsSkippedAndTheRestKept) {
    const std::string file = dir.File("save.db");
    MakeSave(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET type = 7 WHERE key = 'numLevel';", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    log.lines.clear();

    auto store = Open(file);
    // The whole save used to be thrown away for one bad row.
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::ReadWrite);
    EXPECT_FALSE(store->HasKey("numLevel"));
    EXPECT_EQ(store->GetFloat("moneyTotal"), 1234.0f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Save file " + file +
                                ": the stored value of 'numLevel' cannot be read; it takes its "
                                "default");
}

TEST_F(SaveFileSafety, ReadingOnlyChangesNothingOnDisk) {
    const std::string file = dir.File("save.db");
    // Kept open: the -wal holds the latest commit, as after a kill.
    auto store = Open(file);
    store->SetFloat("moneyTotal", 99.0f);
    ASSERT_TRUE(store->Commit());
    const auto before = Files(dir.root);

    SqliteBackend::ReadOnlyResult read = SqliteBackend::ReadOnly(file);
    EXPECT_EQ(read.result, SqliteBackend::ReadResult::Ok);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(std::get<float>(read.entries[0].value), 99.0f);
    EXPECT_EQ(Files(dir.root), before);

    EXPECT_EQ(SqliteBackend::ReadOnly(dir.File("none.db")).result,
              SqliteBackend::ReadResult::Missing);
    EXPECT_FALSE(fs::exists(dir.File("none.db")));

    store.reset();
    WriteBytes(file, std::string(8192, 'x'));
    fs::remove(file + "-wal");
    const auto damaged = Files(dir.root);
    read = SqliteBackend::ReadOnly(file);
    EXPECT_EQ(read.result, SqliteBackend::ReadResult::Damaged);
    EXPECT_EQ(read.problem, "file is not a database");
    EXPECT_EQ(Files(dir.root), damaged);  // no longer moved aside and replaced
}

}  // namespace

// Points the temporary folder elsewhere for the length of a scope.
struct TempFolderAt {
    explicit TempFolderAt(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) {
            saved = old;
            had = true;
        }
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TempFolderAt() {
        if (had) {
            setenv("TMPDIR", saved.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    std::string saved;
    bool had = false;
};

// Reading needs no room: a read-only save with a temporary folder that cannot be written used
// to start an empty yard that never saved again, and could not be printed.
TEST_F(SaveFileSafety, AReadOnlySaveIsReadWithNowhereToWriteACopy) {
    const std::string file = dir.File("save.db");
    MakeSave(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(dir.File("tmp"));
    fs::permissions(dir.File("tmp"), fs::perms::owner_read | fs::perms::owner_exec);
    TempFolderAt tmp(dir.File("tmp"));
    std::unique_ptr<KeyValueStore> store;
    {
        AsUnprivileged nobody;
        if (!nobody.dropped && access(file.c_str(), W_OK) == 0) {
            GTEST_SKIP() << "cannot take away write permission here";
        }
        SqliteBackend::ReadOnlyResult read = SqliteBackend::ReadOnly(file);
        EXPECT_EQ(read.result, SqliteBackend::ReadResult::Ok) << read.problem;
        EXPECT_EQ(read.entries.size(), 2u);
        store = Open(file);
        EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::Waiting) << backend->Problem();
        EXPECT_EQ(store->GetFloat("moneyTotal"), 1234.0f);
        store->SetInt("numLevel", 9);
        EXPECT_FALSE(store->Flush());
    }
    fs::permissions(file, fs::perms::all);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Open(file)->GetInt("numLevel"), 9);
}

TEST_F(SaveFileSafety, ASaveOnAFullDiskIsReadAndWrittenOnceRoomIsFreed) {
    qftest::TinyDisk disk(512);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "mounting a small disk needs root";
    }
    fs::create_directory(disk.File("tmp"));
    const std::string file = disk.File("save.db");
    {
        auto made = Open(file);
        for (int i = 0; i < 40; ++i) {
            made->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        }
        made->SetFloat("moneyTotal", 40800.0f);
        ASSERT_TRUE(made->Commit());
    }
    // Closed as a quitting game leaves it: no log and no index beside it.
    ASSERT_FALSE(fs::exists(file + "-wal"));
    disk.Fill();
    TempFolderAt tmp(disk.File("tmp"));

    SqliteBackend::ReadOnlyResult read = SqliteBackend::ReadOnly(file);
    EXPECT_EQ(read.result, SqliteBackend::ReadResult::Ok) << read.problem;
    auto store = Open(file);
    // It used to show 0 and never try again.
    EXPECT_EQ(store->GetFloat("moneyTotal"), 40800.0f) << backend->Problem();
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::Waiting) << backend->Problem();
    store->SetFloat("moneyTotal", 41000.0f);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(SqliteBackend::ReadOnly(file).result, SqliteBackend::ReadResult::Ok);

    disk.Free();
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::ReadWrite);
    store.reset();
    EXPECT_EQ(Open(file)->GetFloat("moneyTotal"), 41000.0f);
}

// A save read while another process writes it: always one whole commit, never an error.
TEST_F(SaveFileSafety, ASaveInUseIsReadAsOneWholeCommit) {
    const std::string file = dir.File("save.db");
    MakeSave(file);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        eng::Log quiet;
        KeyValueStore store(std::make_unique<SqliteBackend>(file, quiet), quiet);
        for (int i = 0; i < 100000; ++i) {
            store.SetInt("a", i);
            store.SetString("pad", std::string(static_cast<size_t>(500 + i % 3000), 'p'));
            store.SetInt("b", i);
            store.Commit();
        }
        _exit(0);
    }
    int reads = 0;
    int seen = 0;
    for (; reads < 200; ++reads) {
        SqliteBackend::ReadOnlyResult read = SqliteBackend::ReadOnly(file);
        ASSERT_EQ(read.result, SqliteBackend::ReadResult::Ok)
            << "read " << reads << ": " << read.problem;
        std::map<std::string, eng::StoreValue> values;
        for (eng::StoreEntry& e : read.entries) {
            values[e.key] = e.value;
        }
        EXPECT_EQ(values["a"], values["b"]) << "a torn read at read " << reads;
        seen += values.count("a") ? 1 : 0;
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    EXPECT_GT(seen, 0);
}

struct LostFileCase {
    const char* name;
    // Takes the save file away from under the running game.
    void (*lose)(const std::string& folder, const std::string& file);
    bool keptAside;  // another file was found at the path, and is kept
};

struct SaveFileLost : SaveFileSafety, testing::WithParamInterface<LostFileCase> {};

// The game used to go on committing to the deleted file, and the next start had nothing.
TEST_P(SaveFileLost, IsWrittenWholeAgainAtItsPath) {
    const std::string folder = dir.File("place");
    const std::string file = folder + "/save.db";
    auto store = Open(file);
    store->SetFloat("moneyTotal", 5046600.0f);
    store->SetInt("numLevel", 12);
    ASSERT_TRUE(store->Commit());

    GetParam().lose(folder, file);
    store->SetInt("numLevel", 13);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(Logged("writing the whole save there again")) << log.lines.back();
    store->SetInt("numStep1", 2);
    EXPECT_TRUE(store->Commit());
    store.reset();

    auto reopened = Open(file);
    EXPECT_EQ(reopened->GetFloat("moneyTotal"), 5046600.0f);
    EXPECT_EQ(reopened->GetInt("numLevel"), 13);
    EXPECT_EQ(reopened->GetInt("numStep1"), 2);
    EXPECT_FALSE(reopened->HasKey("other"));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("save.db.replaced-", 0) == 0 &&
            entry.path().string().find("-wal") == std::string::npos &&
            entry.path().string().find("-shm") == std::string::npos) {
            ++aside;
            // As it was found: its own one key, none of the game's.
            EXPECT_EQ(SqliteBackend::ReadOnly(entry.path().string()).entries.size(), 1u);
        }
    }
    EXPECT_EQ(aside, GetParam().keptAside ? 1 : 0);
}

const LostFileCase kLost[] = {
    {"FolderRemoved", [](const std::string& folder, const std::string&) { fs::remove_all(folder); },
     false},
    {"FileRemoved", [](const std::string&, const std::string& file) { fs::remove(file); }, false},
    {"AnotherFileMovedThere",
     [](const std::string& folder, const std::string& file) {
         eng::Log quiet;
         {
             KeyValueStore other(std::make_unique<SqliteBackend>(folder + "/other.db", quiet),
                                 quiet);
             other.SetInt("other", 1);
             other.Commit();
         }
         fs::rename(folder + "/other.db", file);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Ways, SaveFileLost, testing::ValuesIn(kLost),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileSafety, ALostSaveThatCannotBeMadeAgainIsRetriedAndNeverWrittenOverAnotherGame) {
    const std::string folder = dir.File("place");
    const std::string file = folder + "/save.db";
    std::string error;
    std::unique_ptr<eng::SaveLock> lock = eng::SaveLock::Acquire(file, error);
    ASSERT_TRUE(lock) << error;
    auto store = Open(file);
    store->SetFloat("moneyTotal", 70.0f);
    ASSERT_TRUE(store->Commit());

    // The folder cannot be made again while a file stands in its place.
    fs::remove_all(folder);
    WriteBytes(folder, "not a folder");
    store->SetFloat("moneyTotal", 80.0f);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetHealth(), KeyValueStore::Health::Failing);
    EXPECT_NE(store->Problem().find("the save file was removed while the game ran"),
              std::string::npos)
        << store->Problem();
    fs::remove(folder);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetHealth(), KeyValueStore::Health::Saving);

    // Removed again, and another game made its save there first: that one is left alone.
    fs::remove_all(folder);
    fs::create_directory(folder);
    const int other = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    store->SetFloat("moneyTotal", 90.0f);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetHealth(), KeyValueStore::Health::MemoryOnly);
    EXPECT_NE(store->Problem().find("is in use"), std::string::npos) << store->Problem();
    ::close(other);
    EXPECT_EQ(fs::file_size(file), 0u);
}

// A save of a later version of the game used to be called corrupt and moved aside.
TEST_F(SaveFileSafety, ASaveOfANewerGameIsLeftAloneAndSaysSo) {
    const std::string file = dir.File("save.db");
    MakeSave(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const auto before = Files(dir.root);

    auto store = Open(file);
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::Refused);
    EXPECT_NE(backend->Problem().find("needs a newer version of the game"), std::string::npos)
        << backend->Problem();
    store.reset();
    SqliteBackend::ReadOnlyResult read = SqliteBackend::ReadOnly(file);
    EXPECT_EQ(read.result, SqliteBackend::ReadResult::Newer);
    EXPECT_NE(read.problem.find("saved by a newer version of the game"), std::string::npos);
    EXPECT_EQ(Files(dir.root), before);
}

// A link to a save not made yet used to be called read-only: the save is made where it points.
TEST_F(SaveFileSafety, ALinkToASaveNotMadeYetMakesItWhereItPoints) {
    fs::create_directory(dir.File("real"));
    const std::string target = dir.File("real/save.db");
    const std::string link = dir.File("link.db");
    fs::create_symlink(target, link);
    auto store = Open(link);
    EXPECT_EQ(backend->GetMode(), SqliteBackend::Mode::ReadWrite) << backend->Problem();
    store->SetInt("numLevel", 3);
    ASSERT_TRUE(store->Commit());
    store.reset();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Open(target)->GetInt("numLevel"), 3);
    EXPECT_EQ(Open(link)->GetInt("numLevel"), 3);
}
