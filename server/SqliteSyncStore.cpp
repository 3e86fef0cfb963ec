/*
 * Keeps accounts, device tokens, pairing codes and attempt counts in one SQLite file. Public calls
 * share the connection `db` and hold `mutex` for their whole length, running their SQL through
 * Statement and, where several writes belong together, inside a Transaction. Commits go to the
 * write-ahead log, and a background thread with its own connection copies them into the main file
 * about once a second. The constructor starts that thread only when the file is open and checked,
 * and the destructor joins it before closing either connection.
 */
#include "server/SqliteSyncStore.hpp"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace qf::sync {

namespace {

// The tables with a text key are WITHOUT ROWID, so a row is stored under its key and found in one
// search. The account id is SQLite's own row number, filled in when an insert leaves it out.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY, created INTEGER NOT NULL,"
    " revision INTEGER NOT NULL, code TEXT NOT NULL, saved INTEGER NOT NULL,"
    " kept TEXT NOT NULL, kept_revision INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, account INTEGER NOT NULL,"
    " created INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS tokens_account ON tokens(account);"
    "CREATE TABLE IF NOT EXISTS pairings(hash TEXT PRIMARY KEY, account INTEGER NOT NULL,"
    " expires INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS attempts(key TEXT PRIMARY KEY, since INTEGER NOT NULL,"
    " count INTEGER NOT NULL) WITHOUT ROWID;";

// The error of the last call on `db`; a damaged file says so with its name, since a store that
// cannot be read never gets better by trying again.
std::string Describe(sqlite3* db) {
    // Must run before another call on `db`, which would replace the error.
    const int code = sqlite3_errcode(db);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        const char* file = sqlite3_db_filename(db, "main");
        return fmt::format("sqlite: {} is damaged: {}", file ? file : "the database",
                           sqlite3_errmsg(db));
    }
    return fmt::format("sqlite: {}", sqlite3_errmsg(db));
}

// One prepared statement, finalised on every path out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        // On failure SQLite leaves `stmt` null, so there is nothing to finalise although the
        // destructor will not run.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            throw StoreError(Describe(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns in Int and Text count from 0. Returning the
    // statement lets binds be chained up to Step.
    Statement& Bind(int at, std::int64_t v) {
        Check(sqlite3_bind_int64(stmt, at, v));
        return *this;
    }
    Statement& Bind(int at, const std::string& v) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must stay
        // alive and unchanged until the last Step. Binding a temporary here would leave it
        // dangling.
        Check(sqlite3_bind_text(stmt, at, v.data(), static_cast<int>(v.size()), SQLITE_STATIC));
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        // Stepping again after the end starts the statement over, so a loop has to stop at the
        // first false.
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            throw StoreError(Describe(db));
        }
        return false;
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(stmt, column); }
    std::string Text(int column) {
        // The text is fetched before its length, because fetching may convert the value and change
        // the length. The pointer is good only until the next Step, hence the copy. A null column
        // gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                    : std::string();
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) {
            throw StoreError(Describe(db));
        }
    }
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when anything throws before the commit.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so any wait for another process happens here. A
    // transaction that began by reading could be refused later, when it first writes.
    explicit Transaction(sqlite3* db) : db(db) { Run("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done) {
            // The result is ignored, as a destructor must not throw. Statements declared after the
            // transaction are already finalised by now.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Run("COMMIT");
        // Stays false when COMMIT throws, so the destructor then rolls back.
        done = true;
    }

private:
    void Run(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is SQLite's memory: it is copied, then freed before the throw.
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw StoreError(fmt::format("sqlite: {}", message));
        }
    }
    sqlite3* db;
    bool done = false;
};

}  // namespace

SqliteSyncStore::SqliteSyncStore(const std::string& path) : path(path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and has to be
        // closed. Only a lack of memory leaves it null.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw StoreError(fmt::format("cannot open {}: {}", path, message));
    }
    try {
        // Another process on the same file waits its turn instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
        // In this mode readers and a writer do not block each other, and commits append to a log
        // that Checkpoints later copies into the file.
        Exec("PRAGMA journal_mode=WAL");
        // WAL with NORMAL loses nothing when the server dies; only a power cut may take the
        // last commits back.
        Exec("PRAGMA synchronous=NORMAL");
        // Turns off SQLite's own checkpoints, so no request pays for the copying. From here on the
        // log is emptied by Checkpoints, and without that thread it would keep growing.
        Exec("PRAGMA wal_autocheckpoint=0");
        Exec(kSchema);
        CheckWhole();
        // A second connection lets the checkpoints run without `mutex`. It does not ask for the
        // file to be created, since `db` has done that by now.
        if (sqlite3_open_v2(path.c_str(), &checkpointDb, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            throw StoreError(checkpointDb ? sqlite3_errmsg(checkpointDb) : "out of memory");
        }
        sqlite3_busy_timeout(checkpointDb, 5000);
    } catch (const StoreError& e) {
        // Closing null does nothing, so this works whether or not the second connection was
        // reached. The destructor will not run after this throw.
        sqlite3_close(checkpointDb);
        sqlite3_close(db);
        checkpointDb = nullptr;
        db = nullptr;
        throw StoreError(fmt::format(
            "cannot use {}: {}; it is left as it is: restore it from a backup, or move it away "
            "to start with no saves",
            path, e.what()));
    }
    // Comes last because the thread uses checkpointDb at once, and because a throw after this
    // point would destroy a running std::thread, which ends the process.
    checkpointer = std::thread([this] { Checkpoints(); });
}

SqliteSyncStore::~SqliteSyncStore() {
    {
        // Setting the flag under the lock keeps it from changing between the thread's test of it
        // and its wait, where the signal would be lost.
        std::lock_guard lock(stopMutex);
        stopping = true;
    }
    stopSignal.notify_one();
    // The thread makes its last checkpoint before it ends, so checkpointDb must stay open until
    // here.
    checkpointer.join();
    sqlite3_close(checkpointDb);
    sqlite3_close(db);
}

void SqliteSyncStore::Checkpoints() {
    std::unique_lock lock(stopMutex);
    for (;;) {
        // wait_for gives the flag's value: false after a quiet second, true as soon as the
        // destructor sets it. The lock is free only during the wait, so a destructor that comes in
        // mid-checkpoint waits for it to finish.
        const bool stop =
            stopSignal.wait_for(lock, std::chrono::seconds(1), [this] { return stopping; });
        // A passive checkpoint copies what no reader still needs and waits for nobody; the
        // last one, at close, truncates the log.
        sqlite3_wal_checkpoint_v2(checkpointDb, nullptr,
                                  stop ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                  nullptr, nullptr);
        // A checkpoint that failed or copied only part is not reported; the next round takes up
        // what is left.
        if (stop) {
            return;
        }
    }
}

void SqliteSyncStore::CheckWhole() {
    // Every page read once (quick_check leaves out only the index-to-table cross-checks): a
    // damaged file refuses the start instead of failing every request later.
    std::string problems;
    try {
        // The argument ends the check at the first problem. A sound file gives the single row
        // "ok".
        Statement check(db, "PRAGMA quick_check(1)");
        while (check.Step()) {
            std::string line = check.Text(0);
            // Keeps the error on one line.
            std::replace(line.begin(), line.end(), '\n', ' ');
            if (line != "ok") {
                problems += (problems.empty() ? "" : "; ") + line;
            }
        }
    } catch (const StoreError&) {
        // Damage can also make the check itself fail; the error then counts as the problem found.
        problems = sqlite3_errmsg(db);
    }
    if (!problems.empty()) {
        throw StoreError(fmt::format("the file is damaged ({})", problems));
    }
}

void SqliteSyncStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError(fmt::format("sqlite: {}", message));
    }
}

std::int64_t SqliteSyncStore::CreateAccount(const std::string& tokenHash, std::int64_t now) {
    // Taken first and so released last, after the statements are finalised and the transaction has
    // ended.
    std::lock_guard lock(mutex);
    Transaction tx(db);
    Statement account(db,
                      "INSERT INTO accounts(created, revision, code, saved, kept, kept_revision)"
                      " VALUES(?1, 0, '', 0, '', 0) RETURNING id");
    account.Bind(1, now);
    if (!account.Step()) {
        throw StoreError("sqlite: no account id returned");
    }
    const std::int64_t id = account.Int(0);
    // A statement with RETURNING is still open after its first row, and SQLite refuses to commit
    // while a write is unfinished. Stepping to the end closes it; the id is read before, as the
    // row is gone afterwards.
    while (account.Step()) {
    }
    Statement token(db, "INSERT INTO tokens(hash, account, created) VALUES(?1, ?2, ?3)");
    // A duplicate hash throws here, and the rollback removes the account as well.
    token.Bind(1, tokenHash).Bind(2, id).Bind(3, now).Step();
    tx.Commit();
    return id;
}

std::optional<std::int64_t> SqliteSyncStore::AccountOf(const std::string& tokenHash) {
    std::lock_guard lock(mutex);
    Statement find(db, "SELECT account FROM tokens WHERE hash = ?1");
    find.Bind(1, tokenHash);
    if (find.Step()) {
        return find.Int(0);
    }
    return std::nullopt;
}

void SqliteSyncStore::AddPairing(const std::string& codeHash, std::int64_t account,
                                 std::int64_t expires, std::int64_t now) {
    std::lock_guard lock(mutex);
    Transaction tx(db);
    // The temporary is finalised at the end of this line, before the insert is prepared.
    Statement(db, "DELETE FROM pairings WHERE expires <= ?1").Bind(1, now).Step();
    // Adding the same code hash again replaces its account and expiry.
    Statement add(db, "INSERT OR REPLACE INTO pairings(hash, account, expires) VALUES(?1, ?2, ?3)");
    add.Bind(1, codeHash).Bind(2, account).Bind(3, expires).Step();
    tx.Commit();
}

std::optional<std::int64_t> SqliteSyncStore::ClaimPairing(const std::string& codeHash,
                                                          const std::string& newTokenHash,
                                                          std::int64_t now) {
    std::lock_guard lock(mutex);
    Transaction tx(db);
    Statement take(db, "DELETE FROM pairings WHERE hash = ?1 RETURNING account, expires");
    take.Bind(1, codeHash);
    std::optional<std::int64_t> account;
    // The expiry is read only when a row came back. An expired code gives no account, yet its row
    // is deleted all the same by the commit below.
    if (take.Step() && take.Int(1) > now) {
        account = take.Int(0);
    }
    // Runs the delete to its end for the commit. If the first Step found no row this starts it
    // again, and inside the transaction it again finds nothing.
    while (take.Step()) {
    }
    if (account) {
        Statement token(db, "INSERT INTO tokens(hash, account, created) VALUES(?1, ?2, ?3)");
        // Part of the same transaction as the delete, so a token that cannot be stored leaves the
        // code claimable.
        token.Bind(1, newTokenHash).Bind(2, *account).Bind(3, now).Step();
    }
    tx.Commit();
    return account;
}

std::int64_t SqliteSyncStore::CountAttempt(const std::string& key, std::int64_t now,
                                           std::int64_t window) {
    std::lock_guard lock(mutex);
    Transaction tx(db);
    // Now and then the windows that have run out go, so the table holds only live addresses.
    if ((now & 63) == 0) {
        // These are the rows the statement below would restart at 1, so removing them changes no
        // count.
        Statement(db, "DELETE FROM attempts WHERE since <= ?1").Bind(1, now - window).Step();
    }
    // The window is fixed from its first attempt and does not slide. With now 5000 and a window of
    // 900, ?3 is 4100: a row begun at 4100 restarts at 1 with since 5000, while one begun at 4101
    // goes from 3 to 4 and keeps its start. Both CASEs see the old `since`, so their order does
    // not matter.
    Statement count(db,
                    "INSERT INTO attempts(key, since, count) VALUES(?1, ?2, 1)"
                    " ON CONFLICT(key) DO UPDATE SET"
                    " count = CASE WHEN since <= ?3 THEN 1 ELSE count + 1 END,"
                    " since = CASE WHEN since <= ?3 THEN ?2 ELSE since END"
                    " RETURNING count");
    count.Bind(1, key).Bind(2, now).Bind(3, now - window);
    if (!count.Step()) {
        throw StoreError("sqlite: no attempt count returned");
    }
    const std::int64_t n = count.Int(0);
    while (count.Step()) {
    }
    tx.Commit();
    return n;
}

namespace {

// ReadSave takes these columns by position, so the two must change together.
constexpr const char* kLoadSave =
    "SELECT a.revision, a.code, a.saved, a.kept, a.kept_revision FROM tokens t"
    " JOIN accounts a ON a.id = t.account WHERE t.hash = ?1";

// Call it after a Step that returned true and before the next one, while the row can still be
// read.
StoredSave ReadSave(Statement& row) {
    StoredSave save;
    save.revision = row.Int(0);
    save.code = row.Text(1);
    save.savedAt = row.Int(2);
    save.kept = row.Text(3);
    save.keptRevision = row.Int(4);
    return save;
}

}  // namespace

std::optional<StoredSave> SqliteSyncStore::LoadSave(const std::string& tokenHash) {
    std::lock_guard lock(mutex);
    Statement load(db, kLoadSave);
    load.Bind(1, tokenHash);
    if (load.Step()) {
        return ReadSave(load);
    }
    // Only an unknown token ends here; an account without uploads gives revision 0 and an empty
    // code.
    return std::nullopt;
}

SyncStore::Upload SqliteSyncStore::StoreSave(const std::string& tokenHash, std::int64_t base,
                                             const std::string& code, const std::string& kept,
                                             std::int64_t now) {
    std::lock_guard lock(mutex);
    Upload upload;
    {
        // Matches only while the account is at revision `base`: with the account at 7, an upload
        // based on 7 gives 8, and one based on 6 changes nothing. The old row is read throughout,
        // so a kept save is recorded under that same 8.
        Statement store(
            db,
            "UPDATE accounts SET revision = revision + 1, code = ?1, saved = ?2,"
            " kept = CASE WHEN ?3 = '' THEN kept ELSE ?3 END,"
            " kept_revision = CASE WHEN ?3 = '' THEN kept_revision ELSE revision + 1 END"
            " WHERE id = (SELECT account FROM tokens WHERE hash = ?4) AND revision = ?5"
            " RETURNING revision");
        store.Bind(1, code).Bind(2, now).Bind(3, kept).Bind(4, tokenHash).Bind(5, base);
        if (store.Step()) {
            upload.outcome = Upload::Outcome::Stored;
            upload.revision = store.Int(0);
        }
        // There is no explicit transaction here, so the update commits by itself on reaching its
        // end, which these steps bring about before the block finalises it.
        while (store.Step()) {
        }
    }
    // Tells the two reasons for no update apart: a row means the revision differed, and the
    // current save goes back with the conflict; no row means the token is unknown, and the outcome
    // keeps its default.
    if (upload.outcome != Upload::Outcome::Stored) {
        Statement load(db, kLoadSave);
        load.Bind(1, tokenHash);
        if (load.Step()) {
            upload.outcome = Upload::Outcome::Conflict;
            upload.current = ReadSave(load);
        }
    }
    return upload;
}

bool SqliteSyncStore::RemoveToken(const std::string& tokenHash) {
    std::lock_guard lock(mutex);
    Transaction tx(db);
    Statement remove(db, "DELETE FROM tokens WHERE hash = ?1 RETURNING account");
    remove.Bind(1, tokenHash);
    std::optional<std::int64_t> account;
    if (remove.Step()) {
        account = remove.Int(0);
    }
    while (remove.Step()) {
    }
    if (account) {
        Statement left(db, "SELECT 1 FROM tokens WHERE account = ?1 LIMIT 1");
        // No row means the token just removed was the account's last.
        if (!left.Bind(1, *account).Step()) {
            // SQLite can give the id of a deleted account to a later one, so a pairing left behind
            // could open somebody else's account.
            Statement(db, "DELETE FROM pairings WHERE account = ?1").Bind(1, *account).Step();
            Statement(db, "DELETE FROM accounts WHERE id = ?1").Bind(1, *account).Step();
        }
    }
    tx.Commit();
    // Empty when no token matched; the commit above then had nothing to write.
    return account.has_value();
}

}  // namespace qf::sync
