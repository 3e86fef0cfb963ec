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
// power cut may lose the latest commits, still leaving a whole earlier save. The log is
// checkpointed every few commits and cut back to a small size, so it never outgrows the save by
// much, and a commit that fails for room checkpoints it away and tries once more.
class SqliteBackend final : public StoreBackend {
public:
    // The wall clock that dates a moved-aside file; the real one when empty.
    using Clock = std::function<std::time_t()>;
    // Called with the name of each point a commit passes (tests kill the process there).
    using CommitHook = std::function<void(std::string_view point)>;

    enum class Mode {
        ReadWrite,  // loaded and saving
        // What could be read is loaded, but the save cannot be written yet (a read-only place, a
        // full disk): every write tries to open it again, and saving starts once it can.
        Waiting,
        MemoryOnly,  // what could be read is loaded; nothing will ever be written (see Problem)
        Refused,     // the path must not be played on at all (a folder, a file we may not read)
    };

    // Opens or creates the save at `path`, creating missing parent folders. A file whose content
    // is damaged is moved aside (see MoveAside, tag "corrupt") and an empty save started in its
    // place. A save that can be read but not written (read-only place, full disk, a folder the
    // player may not write) is loaded and played from memory until it can be written (Waiting).
    // A damaged save that cannot be moved aside is played from memory for good. A folder, a
    // file that may not be read, or a save of a newer version of the game is left alone and
    // refused. A stored row this backend could not have written is
    // skipped (logged by key), so its key takes its default and the rest of the save is kept.
    SqliteBackend(std::string path, Log& log, Clock clock = {});
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    std::vector<StoreEntry> Load() override;
    bool Write(const std::vector<StoreEntry>& changes, std::string& error) override;
    bool WriteAndRemove(const std::vector<StoreEntry>& changes,
                        const std::vector<std::string>& removed, std::string& error) override;
    std::string MemoryOnlyReason() const override;
    // Notices a save file removed or replaced under the game (its folder deleted, another file
    // put in its place): the next write then makes the file anew with every entry, keeping any
    // other file found at the path aside (tag "replaced").
    bool WantsEverything() override;
    std::string WaitingReason() const override;
    std::string MovedAside() const override { return movedAside; }

    // Whether commits can reach the file.
    bool IsOpen() const { return db != nullptr; }
    Mode GetMode() const { return mode; }
    // Why the save is played from memory, waits or is refused; empty in ReadWrite.
    const std::string& Problem() const { return problem; }
    const std::string& Path() const { return path; }

    // Reading a save without changing anything on disk (no companion files, no moving aside)
    // and without room anywhere: read in place through SQLite's own read transaction, so a
    // game writing it meanwhile is seen at one whole commit.
    // Newer: a sound save of a later version of the game, which this one cannot read.
    enum class ReadResult { Ok, Missing, Damaged, Unreadable, Newer };
    struct ReadOnlyResult {
        ReadResult result = ReadResult::Ok;
        std::vector<StoreEntry> entries;
        // The keys of rows that could not be read, each with why.
        std::vector<std::string> badRows;
        std::string problem;
    };
    static ReadOnlyResult ReadOnly(const std::string& path);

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

    // The write-ahead log is checkpointed once it holds this many pages, and cut back to this
    // many bytes after a checkpoint.
    static constexpr int kCheckpointPages = 32;
    static constexpr long long kWalSizeLimit = 128 * 1024;

private:
    // Taken: another game holds the file now at the path.
    // Newer: a save of a later version of the game, left alone.
    enum class OpenResult { Ok, Corrupt, CannotWrite, Failed, Taken, Newer };

    OpenResult TryOpen(std::string& reason);
    bool WriteOnce(const std::vector<StoreEntry>& changes, const std::vector<std::string>& removed,
                   std::string& error);
    void Close();
    void Hook(std::string_view point);
    void PlayFromMemory(const std::string& why);
    // In Waiting: opens the save again for writing; false (with `error`) while it still cannot.
    bool Reopen(std::string& error);
    // After the file was lost: makes it anew; false (with `error`) while it cannot.
    bool Remake(std::string& error);
    // Whether the path still names the file the save was opened on.
    bool StillAtPath() const;

    std::string path;
    Log& log;
    Clock clock;
    CommitHook commitHook;
    Mode mode = Mode::ReadWrite;
    std::string problem;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    std::vector<StoreEntry> loaded;
    // In Waiting: what the file held when it was read, which it must still hold when it opens
    // for writing (the store then writes only its changes).
    std::vector<StoreEntry> waitingFrom;
    // The file the save was opened on, and whether it was lost since.
    unsigned long long fileDevice = 0;
    unsigned long long fileInode = 0;
    // The write-ahead log the last commit went to: the one at the path is not ours when the
    // file was replaced along with its log.
    unsigned long long walDevice = 0;
    unsigned long long walInode = 0;
    bool lost = false;
    std::string movedAside;
};

}  // namespace eng
