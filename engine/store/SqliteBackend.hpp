#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/store/StoreBackend.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The desktop save: an SQLite database file with one row per key, read whole when it opens.
//
// Schema (user_version 1):
//   CREATE TABLE kv(
//     key   TEXT PRIMARY KEY NOT NULL,
//     type  INTEGER NOT NULL,  -- 0 int, 1 float, 2 string
//     ival  INTEGER,           -- type 0: the 32-bit int
//     fbits INTEGER,           -- type 1: the float's IEEE-754 bits as an unsigned 32-bit number
//     sval  TEXT               -- type 2: the string
//   ) WITHOUT ROWID;
// Floats are kept as bits because a REAL column turns NaN into NULL and -0.0 into 0.
// WAL journal with synchronous=NORMAL: a commit is atomic and survives a killed process; only a
// power cut may lose the latest commits, still leaving a whole earlier save.
class SqliteBackend final : public StoreBackend {
public:
    // The wall clock that dates a moved-aside file; the real one when empty.
    using Clock = std::function<std::time_t()>;
    // Called with the name of each point a commit passes (tests kill the process there).
    using CommitHook = std::function<void(std::string_view point)>;

    // Opens or creates the save at `path`, creating missing parent folders. A file that cannot
    // be opened or is corrupt is moved aside (see MoveAside, tag "corrupt") and an empty save
    // is started in its place; when even that fails the store runs without saving.
    SqliteBackend(std::string path, Log& log, Clock clock = {});
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    std::vector<StoreEntry> Load() override;
    bool Write(const std::vector<StoreEntry>& changes, std::string& error) override;

    // Whether commits can reach the file.
    bool IsOpen() const { return db != nullptr; }
    const std::string& Path() const { return path; }

    // Renames the save at `path` with its -wal, -shm and -journal companions to
    // "<path>.<tag>-YYYYMMDD-HHMMSS" (local time), adding "-1", "-2"... when that name is
    // taken, so no earlier file is ever overwritten. Returns the new path, or an empty text when
    // there was no file or the move failed (logged). Used with "reset" to start over on purpose;
    // the save must not be open.
    static std::string MoveAside(const std::string& path, std::string_view tag, Log& log,
                                 const Clock& clock = {});

    // Test hooks. The commit points are "before-begin", "half-written", "before-commit" and
    // "after-commit".
    void SetCommitHook(CommitHook hook) { commitHook = std::move(hook); }
    // While set, the file cannot grow, so a commit that needs more room fails as on a full disk.
    void SetDiskFullForTest(bool full);

private:
    enum class OpenResult { Ok, Corrupt, Failed };

    OpenResult TryOpen(std::string& reason);
    void Close();
    void Hook(std::string_view point);

    std::string path;
    Log& log;
    Clock clock;
    CommitHook commitHook;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    std::vector<StoreEntry> loaded;
};

}  // namespace eng
