#include "engine/store/SqliteBackend.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/store/SaveFileReader.hpp"
#include "engine/store/SaveLock.hpp"
#include "engine/store/SavePath.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = SaveFileReader::kSchemaVersion;
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER,"
    " fbits INTEGER, sval TEXT) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Files SQLite may keep beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Present(const std::string& name) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(name, ec));
}

bool AnyPresent(const std::string& name) {
    if (Present(name)) {
        return true;
    }
    for (const char* companion : kCompanions) {
        if (Present(name + companion)) {
            return true;
        }
    }
    return false;
}

// Why the save at `path` may not be played on at all, or empty: a folder, something that is
// not a file, or a file we may not read (say one left by a run with sudo).
std::string Unplayable(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        return {};
    }
    if (fs::is_directory(status)) {
        return fmt::format("{} is a folder, not a save file", path);
    }
    if (!fs::is_regular_file(status)) {
        return fmt::format("{} is not a regular file", path);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fmt::format("{} cannot be read: {}", path, std::strerror(errno));
    }
    ::close(fd);
    return {};
}

// Whether this process may write `name` (checked with the effective ids, as opening would).
bool MayWrite(const std::string& name) {
    return faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// Why an existing save could be read but never written here, or empty. Checked before SQLite
// opens it, which would otherwise make its companion files or fail half-way.
std::string Unwritable(const std::string& path) {
    if (!Present(path)) {
        return {};
    }
    if (!MayWrite(path)) {
        return fmt::format("the file is read-only: {}", std::strerror(errno));
    }
    std::string parent = fs::path(path).parent_path().string();
    if (parent.empty()) {
        parent = ".";
    }
    if (!MayWrite(parent)) {
        return fmt::format("the folder {} cannot be written: {}", parent, std::strerror(errno));
    }
    return {};
}

// Renames `path` and its companions to a fresh dated name. Returns the new name, or an empty
// text with `error` set when the main file could not be moved; `error` is also set when a
// companion stayed behind.
std::string MoveFiles(const std::string& path, std::string_view tag,
                      const SqliteBackend::Clock& clock, std::string& error) {
    std::time_t now = clock ? clock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = fmt::format("{}.{}-{}", path, tag, stamp);
    std::string target = base;
    for (int n = 1; AnyPresent(target); ++n) {
        target = fmt::format("{}-{}", base, n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* companion : kCompanions) {
        if (Present(path + companion)) {
            fs::rename(path + companion, target + companion, ec);
            if (ec) {
                error = fmt::format("{}{}: {}", path, companion, ec.message());
            }
        }
    }
    return target;
}

// Steps a statement once and resets it for reuse, keeping the error text of a failure.
int StepOnce(sqlite3* db, sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_reset(stmt);
    return rc;
}

// Owns a statement for the length of a scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
}

// Whether two reads of a save hold the same keys with the same values, floats by their bits.
bool SameEntries(std::vector<StoreEntry> a, std::vector<StoreEntry> b) {
    if (a.size() != b.size()) {
        return false;
    }
    auto byKey = [](const StoreEntry& x, const StoreEntry& y) { return x.key < y.key; };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].value.index() != b[i].value.index()) {
            return false;
        }
        const float* fa = std::get_if<float>(&a[i].value);
        if (fa ? std::memcmp(fa, &std::get<float>(b[i].value), sizeof(float)) != 0
               : a[i].value != b[i].value) {
            return false;
        }
    }
    return true;
}

}  // namespace

SqliteBackend::SqliteBackend(std::string savePath, Log& storeLog, Clock wallClock)
    : path(std::move(savePath)), log(storeLog), clock(std::move(wallClock)) {
    // A link is followed to the save it names, so its log and index sit beside that file and
    // a damaged save moved aside is the file, not the link.
    if (std::error_code ec; fs::is_symlink(fs::symlink_status(path, ec))) {
        path = SavePath::Resolve(path);
    }
    if (std::string refusal = Unplayable(path); !refusal.empty()) {
        mode = Mode::Refused;
        problem = std::move(refusal);
        log.Write(fmt::format("Save file refused: {}", problem));
        return;
    }
    if (const long long version = SaveFileReader::HeaderVersion(path); version > kSchemaVersion) {
        // Opened for writing it would gain a log and an index: it is left exactly as it is.
        mode = Mode::Refused;
        problem = fmt::format(
            "{} needs a newer version of the game: it was saved by a newer version of the game "
            "(save format {}, this game reads {}); it was left as it is",
            path, version, kSchemaVersion);
        log.Write(fmt::format("Save file refused: {}", problem));
        return;
    }
    if (std::string why = Unwritable(path); !why.empty()) {
        PlayFromMemory(why);
        return;
    }
    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Corrupt) {
        Close();
        std::string error;
        const std::string aside = MoveFiles(path, "corrupt", clock, error);
        if (aside.empty() || AnyPresent(path)) {
            log.Write(fmt::format(
                "Save file {} is corrupt ({}) and could not be moved aside ({}); running without "
                "saving",
                path, reason, error));
            mode = Mode::MemoryOnly;
            problem = fmt::format("the save is damaged and could not be moved aside ({})", error);
            return;
        }
        log.Write(fmt::format(
            "Save file {} is corrupt ({}); moved it to {} and starting with an empty save", path,
            reason, aside));
        movedAside = aside;
        result = TryOpen(reason);
    }
    if (result == OpenResult::Ok) {
        return;
    }
    Close();
    if (result == OpenResult::Newer) {
        mode = Mode::Refused;
        problem = fmt::format("{} needs a newer version of the game: {}; it was left as it is",
                              path, reason);
        log.Write(fmt::format("Save file refused: {}", problem));
        return;
    }
    if (result == OpenResult::Taken) {
        mode = Mode::MemoryOnly;
        problem = reason;
        log.Write(fmt::format("Save file {}: {}; running without saving", path, reason));
        return;
    }
    if (result == OpenResult::CannotWrite && Present(path)) {
        PlayFromMemory(reason);
        return;
    }
    // Nothing to read (a first start on a full disk, a folder that cannot be made yet): the
    // game starts fresh and its save is written once the place allows it.
    mode = Mode::Waiting;
    problem = reason;
    log.Write(fmt::format(
        "Could not open save file {} ({}); playing from memory and trying again every so often",
        path, reason));
}

void SqliteBackend::PlayFromMemory(const std::string& why) {
    mode = Mode::MemoryOnly;
    ReadOnlyResult read = ReadOnly(path);
    if (read.result == ReadResult::Newer) {
        mode = Mode::Refused;
        problem = fmt::format("{} needs a newer version of the game: {}; it was left as it is",
                              path, read.problem);
        log.Write(fmt::format("Save file refused: {}", problem));
        return;
    }
    if (read.result == ReadResult::Ok) {
        loaded = std::move(read.entries);
        for (const std::string& key : read.badRows) {
            log.Write(
                fmt::format("Save file {}: the stored value of '{}' cannot be read; it "
                            "takes its default",
                            path, key));
        }
        // What is in memory is the file's own state, so once the file can be written the
        // changes since are all it needs.
        mode = Mode::Waiting;
        waitingFrom = loaded;
        problem = fmt::format("the save cannot be written ({})", why);
        log.Write(
            fmt::format("Save file {} cannot be written ({}); playing from memory and trying "
                        "again every so often",
                        path, why));
        return;
    }
    // Nothing was read, so writing later would put an empty game over the player's save.
    problem = fmt::format("the save cannot be written ({}) nor read ({})", why, read.problem);
    log.Write(
        fmt::format("Save file {} cannot be written ({}) nor read ({}); running without "
                    "saving",
                    path, why, read.problem));
}

SqliteBackend::~SqliteBackend() {
    Close();
}

void SqliteBackend::Close() {
    for (sqlite3_stmt** stmt : {&upsert, &erase, &begin, &commit, &rollback}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    loaded.clear();
}

SqliteBackend::OpenResult SqliteBackend::TryOpen(std::string& reason) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            reason = fmt::format("cannot create folder {}: {}", parent.string(), ec.message());
            return OpenResult::Failed;
        }
    }
    // A file this process makes in the place of a locked save takes the lock along.
    if (std::string taken; !SaveLock::Follow(path, taken)) {
        reason = taken;
        return OpenResult::Taken;
    }
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return OpenResult::CannotWrite;
    }
    // Until the file is known to be ours, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    SaveFileReader::Found found = SaveFileReader::Inspect(db);
    if (found.verdict != SaveFileReader::Found::Verdict::Ok) {
        reason = found.reason;
        using Verdict = SaveFileReader::Found::Verdict;
        return found.verdict == Verdict::Corrupt ? OpenResult::Corrupt
               : found.verdict == Verdict::Newer ? OpenResult::Newer
                                                 : OpenResult::CannotWrite;
    }
    for (const std::string& key : found.badRows) {
        log.Write(fmt::format(
            "Save file {}: the stored value of '{}' cannot be read; it takes its default", path,
            key));
    }
    loaded = std::move(found.entries);
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::CannotWrite;
    }

    // The file is a sound save (or empty): now it may be changed.
    auto cannotWrite = [&](int code) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return OpenResult::CannotWrite;
    };
    {
        Statement walMode;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &walMode.stmt, nullptr);
        if (rc != SQLITE_OK || (rc = sqlite3_step(walMode.stmt)) != SQLITE_ROW) {
            return cannotWrite(rc);
        }
        const std::string journal = ColumnText(walMode.stmt, 0);
        if (journal != "wal") {
            // Still atomic with a rollback journal; only slower.
            log.Write(fmt::format("Save file {} keeps journal mode {}", path, journal));
        }
    }
    const std::string settings =
        fmt::format("PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = {};", kWalSizeLimit);
    rc = sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_wal_autocheckpoint(db, kCheckpointPages);
    }
    if (rc == SQLITE_OK && found.fresh) {
        rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        return cannotWrite(rc);
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } prepared[] = {
        {&upsert,
         "INSERT INTO kv(key, type, ival, fbits, sval) VALUES(?, ?, ?, ?, ?) ON CONFLICT(key) DO "
         "UPDATE SET type = excluded.type, ival = excluded.ival, fbits = excluded.fbits, sval = "
         "excluded.sval"},
        {&erase, "DELETE FROM kv WHERE key = ?"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& [stmt, sql] : prepared) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            return cannotWrite(rc);
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    struct stat opened {};
    if (::stat(path.c_str(), &opened) == 0) {
        fileDevice = opened.st_dev;
        fileInode = opened.st_ino;
    }
    return OpenResult::Ok;
}

SqliteBackend::ReadOnlyResult SqliteBackend::ReadOnly(const std::string& path) {
    ReadOnlyResult out;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        out.result = ReadResult::Missing;
        out.problem = fmt::format("there is no save at {}", path);
        return out;
    }
    if (std::string refusal = Unplayable(path); !refusal.empty()) {
        out.result = ReadResult::Unreadable;
        out.problem = std::move(refusal);
        return out;
    }
    SaveFileReader::Found found = SaveFileReader::Read(path);
    switch (found.verdict) {
        case SaveFileReader::Found::Verdict::Ok:
            out.entries = std::move(found.entries);
            out.badRows = std::move(found.badRows);
            break;
        case SaveFileReader::Found::Verdict::Corrupt:
            out.result = ReadResult::Damaged;
            out.problem = found.reason;
            break;
        case SaveFileReader::Found::Verdict::Failed:
            out.result = ReadResult::Unreadable;
            out.problem = found.reason;
            break;
        case SaveFileReader::Found::Verdict::Newer:
            out.result = ReadResult::Newer;
            out.problem = found.reason;
            break;
    }
    return out;
}

std::vector<StoreEntry> SqliteBackend::Load() {
    return std::move(loaded);
}

std::string SqliteBackend::WaitingReason() const {
    return mode == Mode::Waiting ? problem : std::string();
}

std::string SqliteBackend::MemoryOnlyReason() const {
    return mode == Mode::MemoryOnly || mode == Mode::Refused ? problem : std::string();
}

bool SqliteBackend::StillAtPath() const {
    struct stat now {};
    return ::stat(path.c_str(), &now) == 0 && now.st_dev == fileDevice && now.st_ino == fileInode;
}

bool SqliteBackend::WantsEverything() {
    if (!db && mode == Mode::Waiting && !lost && !waitingFrom.empty() && !AnyPresent(path)) {
        // The save that could not be written is gone (the player removed it, or its folder):
        // what the game holds is all there is, and it goes there whole once it can.
        problem = "the save file was removed while the game ran";
        log.Write(
            fmt::format("Save file {}: {}; writing the whole save there again", path, problem));
        lost = true;
        waitingFrom.clear();
    }
    if (db && !StillAtPath()) {
        const bool gone = !Present(path);
        problem = gone ? "the save file was removed while the game ran"
                       : "the save file was replaced by another file while the game ran";
        log.Write(
            fmt::format("Save file {}: {}; writing the whole save there again", path, problem));
        // The log and index beside the path are still this connection's when the file alone
        // was replaced: they hold nothing the whole save will not, and would be read as the new
        // file's own. SQLite keeps them for a file it finds moved, so they go by hand; a log
        // that came with the new file stays.
        struct stat wal {};
        const bool walOurs = ::stat((path + "-wal").c_str(), &wal) == 0 &&
                             wal.st_dev == walDevice && wal.st_ino == walInode;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        if (walOurs && !gone) {
            ::unlink((path + "-wal").c_str());
            ::unlink((path + "-shm").c_str());
        }
        lost = true;
        mode = Mode::Waiting;
    }
    return lost;
}

bool SqliteBackend::Remake(std::string& error) {
    std::string reason;
    if (Present(path) && !SaveLock::Follow(path, reason)) {
        // Another game plays on the file now there: it is its save, not ours to move.
        lost = false;
        mode = Mode::MemoryOnly;
        problem = reason;
        log.Write(fmt::format("Save file {}: {}; running without saving", path, reason));
        error = problem;
        return false;
    }
    if (Present(path)) {
        std::string why;
        const std::string aside = MoveFiles(path, "replaced", clock, why);
        if (aside.empty()) {
            error =
                fmt::format("{}, and the file now there cannot be moved aside ({})", problem, why);
            return false;
        }
        log.Write(fmt::format("Save file {}: moved the file found there to {}", path, aside));
    }
    const OpenResult result = TryOpen(reason);
    loaded.clear();
    if (result == OpenResult::Ok) {
        lost = false;
        mode = Mode::ReadWrite;
        problem.clear();
        log.Write(fmt::format("Save file {} made anew", path));
        return true;
    }
    Close();
    if (result == OpenResult::Taken) {
        lost = false;
        mode = Mode::MemoryOnly;
        problem = reason;
        log.Write(fmt::format("Save file {}: {}; running without saving", path, reason));
    }
    error = fmt::format("{}, and it cannot be made again: {}", problem, reason);
    return false;
}

bool SqliteBackend::Reopen(std::string& error) {
    if (std::string refusal = Unplayable(path); !refusal.empty()) {
        error = refusal;
        return false;
    }
    if (std::string why = Unwritable(path); !why.empty()) {
        error = why;
        return false;
    }
    std::string reason;
    const OpenResult result = TryOpen(reason);
    if (result != OpenResult::Ok) {
        Close();
        error = reason;
        return false;
    }
    if (!SameEntries(loaded, waitingFrom)) {
        // Changed, replaced or removed meanwhile: the changes alone would make a save of
        // neither, so it is left as it is and this run stays in memory.
        Close();
        mode = Mode::MemoryOnly;
        problem = "the save file was changed by something else while it could not be written";
        log.Write(fmt::format("Save file {}: {}; leaving it alone and playing from memory", path,
                              problem));
        error = problem;
        return false;
    }
    loaded.clear();
    waitingFrom.clear();
    mode = Mode::ReadWrite;
    problem.clear();
    log.Write(fmt::format("Save file {} can be written again", path));
    return true;
}

void SqliteBackend::Hook(std::string_view point) {
    if (commitHook) {
        commitHook(point);
    }
}

bool SqliteBackend::Write(const std::vector<StoreEntry>& changes, std::string& error) {
    return WriteAndRemove(changes, {}, error);
}

bool SqliteBackend::WriteAndRemove(const std::vector<StoreEntry>& changes,
                                   const std::vector<std::string>& removed, std::string& error) {
    if (changes.empty() && removed.empty()) {
        return true;
    }
    if (!db && lost && !Remake(error)) {
        return false;
    }
    if (!db && mode == Mode::Waiting && !Reopen(error)) {
        return false;
    }
    if (!db) {
        error = problem.empty() ? "the save file is not open" : problem;
        return false;
    }
    if (WriteOnce(changes, removed, error)) {
        return true;
    }
    // Most often the room ran out: a checkpoint that empties the write-ahead log into the file
    // and cuts it back may give the commit what it needs.
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    std::string again;
    if (!WriteOnce(changes, removed, again)) {
        return false;
    }
    error.clear();
    return true;
}

bool SqliteBackend::WriteOnce(const std::vector<StoreEntry>& changes,
                              const std::vector<std::string>& removed, std::string& error) {
    auto fail = [&] {
        if (!sqlite3_get_autocommit(db)) {
            std::string ignored;
            StepOnce(db, rollback, ignored);
        }
        return false;
    };
    Hook("before-begin");
    if (StepOnce(db, begin, error) != SQLITE_DONE) {
        return fail();
    }
    for (size_t i = 0; i < changes.size(); ++i) {
        const StoreEntry& entry = changes[i];
        sqlite3_bind_text64(upsert, 1, entry.key.data(), entry.key.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        sqlite3_bind_int(upsert, 2, static_cast<int>(entry.value.index()));
        sqlite3_bind_null(upsert, 3);
        sqlite3_bind_null(upsert, 4);
        sqlite3_bind_null(upsert, 5);
        if (const int* value = std::get_if<int>(&entry.value)) {
            sqlite3_bind_int(upsert, 3, *value);
        } else if (const float* value = std::get_if<float>(&entry.value)) {
            std::uint32_t bits;
            std::memcpy(&bits, value, sizeof bits);
            sqlite3_bind_int64(upsert, 4, bits);
        } else {
            const std::string& text = std::get<std::string>(entry.value);
            sqlite3_bind_text64(upsert, 5, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        const int rc = StepOnce(db, upsert, error);
        sqlite3_clear_bindings(upsert);  // the bound texts belong to the caller
        if (rc != SQLITE_DONE) {
            return fail();
        }
        if (i + 1 == changes.size() / 2) {
            Hook("half-written");
        }
    }
    for (const std::string& key : removed) {
        sqlite3_bind_text64(erase, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        const int rc = StepOnce(db, erase, error);
        sqlite3_clear_bindings(erase);
        if (rc != SQLITE_DONE) {
            return fail();
        }
    }
    Hook("before-commit");
    if (StepOnce(db, commit, error) != SQLITE_DONE) {
        return fail();
    }
    Hook("after-commit");
    if (struct stat wal{}; ::stat((path + "-wal").c_str(), &wal) == 0) {
        walDevice = wal.st_dev;
        walInode = wal.st_ino;
    }
    return true;
}
void SqliteBackend::SetDiskFullForTest(bool full) {
    if (!db) {
        return;
    }
    sqlite3_int64 limit = 4294967294;
    if (full) {
        Statement count;
        if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &count.stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(count.stmt) == SQLITE_ROW) {
            limit = sqlite3_column_int64(count.stmt, 0);
        }
    }
    sqlite3_exec(db, fmt::format("PRAGMA max_page_count = {}", limit).c_str(), nullptr, nullptr,
                 nullptr);
}

std::string SqliteBackend::MoveAside(const std::string& path, std::string_view tag, Log& log,
                                     const Clock& clock) {
    if (!Present(path)) {
        return {};
    }
    // An empty file holds no game (the one-game lock makes it before the first save): there is
    // nothing to keep, and the start is fresh with it where it is.
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec &&
        !Present(path + "-wal") && !Present(path + "-journal")) {
        return {};
    }
    std::string error;
    const std::string target = MoveFiles(path, tag, clock, error);
    if (target.empty()) {
        log.Write(fmt::format("Could not move save file {} aside ({})", path, error));
        return {};
    }
    log.Write(fmt::format("Moved save file {} to {}", path, target));
    if (!error.empty()) {
        log.Write(fmt::format("Could not move {} along with it", error));
    }
    return target;
}

}  // namespace eng
