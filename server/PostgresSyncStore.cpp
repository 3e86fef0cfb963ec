/*
 * Keeps accounts, device tokens, pairing codes and attempt counts in PostgreSQL through a fixed
 * pool of connections. The constructor opens them, creates the tables on the first and prepares
 * the statements on each one, since a prepared statement belongs to its session. A public call
 * borrows a connection with a Lease, waiting when none is idle, and runs statements by name
 * through Run, whose Result throws StoreError on failure. Where several writes belong together a
 * Transaction is declared after the Lease, so its rollback is over before the connection goes back
 * to the pool.
 */
#include "server/PostgresSyncStore.hpp"

#include <libpq-fe.h>

#include <fmt/format.h>

#include <initializer_list>

namespace qf::sync {

namespace {

// Run under an advisory lock, so servers started together do not race to create the tables.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts(id BIGSERIAL PRIMARY KEY, created BIGINT NOT NULL,"
    " revision BIGINT NOT NULL, code TEXT NOT NULL, saved BIGINT NOT NULL,"
    " kept TEXT NOT NULL, kept_revision BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, account BIGINT NOT NULL,"
    " created BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS tokens_account ON tokens(account);"
    "CREATE TABLE IF NOT EXISTS pairings(hash TEXT PRIMARY KEY, account BIGINT NOT NULL,"
    " expires BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS attempts(key TEXT PRIMARY KEY, since BIGINT NOT NULL,"
    " count BIGINT NOT NULL);";
constexpr long long kSchemaLock = 0x5146'5359'4e43LL;  // any fixed number of ours

// Run finds a statement by `name`; its parameters fill $1, $2 and so on in the order they are
// passed.
struct Prepared {
    const char* name;
    const char* sql;
};
// The right-hand sides of an UPDATE read the row as it was, so in store_save both uses of revision
// + 1 give the same number: an upload on revision 4 that passes a kept save ends with revision 5
// and kept_revision 5. An empty $3 leaves the earlier kept save alone. In count_attempt $3 is the
// newest start that has run out: with now 1000 and a window of 600 it is 400, so a row begun at
// 400 starts over at 1 and one begun at 401 counts on.
constexpr Prepared kStatements[] = {
    {"new_account",
     "INSERT INTO accounts(created, revision, code, saved, kept, kept_revision)"
     " VALUES($1, 0, '', 0, '', 0) RETURNING id"},
    {"new_token", "INSERT INTO tokens(hash, account, created) VALUES($1, $2, $3)"},
    {"account_of", "SELECT account FROM tokens WHERE hash = $1"},
    {"drop_expired", "DELETE FROM pairings WHERE expires <= $1"},
    {"new_pairing",
     "INSERT INTO pairings(hash, account, expires) VALUES($1, $2, $3)"
     " ON CONFLICT(hash) DO UPDATE SET account = EXCLUDED.account, expires = EXCLUDED.expires"},
    {"take_pairing", "DELETE FROM pairings WHERE hash = $1 RETURNING account, expires"},
    {"count_attempt",
     "INSERT INTO attempts AS a(key, since, count) VALUES($1, $2, 1)"
     " ON CONFLICT(key) DO UPDATE SET"
     " count = CASE WHEN a.since <= $3 THEN 1 ELSE a.count + 1 END,"
     " since = CASE WHEN a.since <= $3 THEN $2 ELSE a.since END"
     " RETURNING count"},
    {"drop_attempts", "DELETE FROM attempts WHERE since <= $1"},
    {"load_save",
     "SELECT a.revision, a.code, a.saved, a.kept, a.kept_revision FROM tokens t"
     " JOIN accounts a ON a.id = t.account WHERE t.hash = $1"},
    {"store_save",
     "UPDATE accounts SET revision = revision + 1, code = $1, saved = $2,"
     " kept = CASE WHEN $3 = '' THEN kept ELSE $3 END,"
     " kept_revision = CASE WHEN $3 = '' THEN kept_revision ELSE revision + 1 END"
     " WHERE id = (SELECT account FROM tokens WHERE hash = $4) AND revision = $5"
     " RETURNING revision"},
    {"drop_token", "DELETE FROM tokens WHERE hash = $1 RETURNING account"},
    {"tokens_left", "SELECT 1 FROM tokens WHERE account = $1 LIMIT 1"},
    {"drop_pairings", "DELETE FROM pairings WHERE account = $1"},
    {"drop_account", "DELETE FROM accounts WHERE id = $1"},
};

// libpq ends its messages with a line break, which is trimmed so the text fits inside a longer
// message.
std::string Reason(pg_conn* conn) {
    std::string message = PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? std::string("unknown error") : message;
}

// One result, cleared on every path out; throws StoreError when the statement failed.
class Result {
public:
    // A throwing constructor gets no destructor call, so the failed result is cleared here, after
    // the message that points into it has been copied. A null result, which libpq gives when it
    // could not send or ran out of memory, reads as a fatal error without fields, and the
    // connection's own message is used.
    Result(pg_conn* conn, PGresult* result) : result(result) {
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // The primary message only: the detail lines may quote the values of a row.
            const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
            const std::string message = primary ? primary : "";
            PQclear(result);
            throw StoreError(
                fmt::format("postgresql: {}", message.empty() ? Reason(conn) : message));
        }
    }
    ~Result() { PQclear(result); }
    // A copy would clear the same PGresult twice. Run can still return a Result by value, because
    // it is built directly in the caller's place.
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int Rows() const { return PQntuples(result); }
    // Results arrive as text, so numbers are parsed from their digits. The columns read this way
    // are NOT NULL in the schema; a null would come as an empty string and make stoll throw.
    std::int64_t Int(int row, int column) const {
        return std::stoll(PQgetvalue(result, row, column));
    }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result, row, column),
                           static_cast<size_t>(PQgetlength(result, row, column)));
    }

private:
    PGresult* result;
};

// The pointers in `values` point into the strings of `params`, which live until the caller's full
// expression ends, well past the execution. With no formats given the parameters go as text, which
// libpq reads up to the closing zero without using the lengths.
Result Run(pg_conn* conn, const char* name, std::initializer_list<std::string> params) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& p : params) {
        values.push_back(p.c_str());
        lengths.push_back(static_cast<int>(p.size()));
    }
    return Result(conn, PQexecPrepared(conn, name, static_cast<int>(values.size()), values.data(),
                                       lengths.data(), nullptr, 0));
}

// PQexec accepts several statements in one string, which kSchema relies on. The temporary Result
// checks the outcome and is cleared at once.
void Exec(pg_conn* conn, const char* sql) {
    Result(conn, PQexec(conn, sql));
}

std::string N(std::int64_t v) {
    return std::to_string(v);
}

// BEGIN ... COMMIT, rolled back when anything throws before the commit.
class Transaction {
public:
    // When BEGIN itself fails the object was never built, so no ROLLBACK follows.
    explicit Transaction(pg_conn* conn) : conn(conn) { Exec(conn, "BEGIN"); }
    ~Transaction() {
        if (!done) {
            // The outcome is dropped on purpose: Exec could throw, and a throw out of a destructor
            // ends the process.
            PQclear(PQexec(conn, "ROLLBACK"));
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Exec(conn, "COMMIT");
        // Set only after COMMIT succeeded, so a failed commit still leads to the rollback.
        done = true;
    }

private:
    pg_conn* conn;
    bool done = false;
};

}  // namespace

// A connection borrowed from the pool for one call; one that broke is reconnected on return.
class PostgresSyncStore::Lease {
public:
    explicit Lease(PostgresSyncStore& store) : store(store), conn(store.Acquire()) {}
    // A Lease is the first local of a method and so goes last, when the results and the
    // transaction on its connection are finished.
    ~Lease() { store.Release(conn); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pg_conn* operator*() const { return conn; }

private:
    PostgresSyncStore& store;
    pg_conn* conn;
};

// The destructor does not run when a constructor throws, so the catch block closes what was
// opened. For that, a connection goes into `all` before anything is run on it. A count below 1
// still gives one connection.
PostgresSyncStore::PostgresSyncStore(const std::string& url, int connections) : url(url) {
    try {
        pg_conn* first = Connect();
        all.push_back(first);
        // The lock belongs to the session: should the schema fail, closing the connection in the
        // catch block releases it.
        Exec(first, fmt::format("SELECT pg_advisory_lock({})", kSchemaLock).c_str());
        // IF NOT EXISTS sends a notice for each table already there, and libpq prints notices to
        // stderr by default.
        Exec(first, "SET client_min_messages = warning");
        Exec(first, kSchema);
        Exec(first, fmt::format("SELECT pg_advisory_unlock({})", kSchemaLock).c_str());
        // Preparing has to follow the schema, since the server resolves table names when it
        // prepares a statement.
        for (const Prepared& p : kStatements) {
            Result(first, PQprepare(first, p.name, p.sql, 0, nullptr));
        }
        idle.push_back(first);
        for (int i = 1; i < connections; ++i) {
            pg_conn* conn = Connect();
            all.push_back(conn);
            for (const Prepared& p : kStatements) {
                Result(conn, PQprepare(conn, p.name, p.sql, 0, nullptr));
            }
            idle.push_back(conn);
        }
    } catch (...) {
        for (pg_conn* conn : all) {
            PQfinish(conn);
        }
        throw;
    }
}

PostgresSyncStore::~PostgresSyncStore() {
    for (pg_conn* conn : all) {
        PQfinish(conn);
    }
}

pg_conn* PostgresSyncStore::Connect() {
    pg_conn* conn = PQconnectdb(url.c_str());
    if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
        // The text is copied before PQfinish frees the connection that holds it. A failed
        // connection is still an object that must be finished; finishing null does nothing.
        const std::string reason = conn ? Reason(conn) : std::string("out of memory");
        PQfinish(conn);
        throw StoreError(fmt::format("cannot connect to PostgreSQL: {}", reason));
    }
    return conn;
}

pg_conn* PostgresSyncStore::Acquire() {
    std::unique_lock lock(mutex);
    // There is no time limit: with all connections lent out, a call waits until Release hands one
    // back. The condition also covers wake-ups without a cause.
    freed.wait(lock, [this] { return !idle.empty(); });
    pg_conn* conn = idle.back();
    idle.pop_back();
    return conn;
}

void PostgresSyncStore::Release(pg_conn* conn) {
    // A dropped connection (the database restarted) comes back on its next use.
    if (PQstatus(conn) != CONNECTION_OK) {
        // Reconnecting can take long, so it happens before the mutex is taken and other calls can
        // go on borrowing. The new session knows none of the prepared statements, hence the loop.
        // If the reset fails the connection still returns to the pool, and the next Release tries
        // again.
        PQreset(conn);
        if (PQstatus(conn) == CONNECTION_OK) {
            for (const Prepared& p : kStatements) {
                PQclear(PQprepare(conn, p.name, p.sql, 0, nullptr));
            }
        }
    }
    {
        std::lock_guard lock(mutex);
        idle.push_back(conn);
    }
    freed.notify_one();
}

std::int64_t PostgresSyncStore::CreateAccount(const std::string& tokenHash, std::int64_t now) {
    Lease conn(*this);
    Transaction tx(*conn);
    const Result account = Run(*conn, "new_account", {N(now)});
    const std::int64_t id = account.Int(0, 0);
    // A token hash that already exists breaks the primary key and throws, and the rollback takes
    // the new account away too.
    Run(*conn, "new_token", {tokenHash, N(id), N(now)});
    tx.Commit();
    return id;
}

std::optional<std::int64_t> PostgresSyncStore::AccountOf(const std::string& tokenHash) {
    Lease conn(*this);
    const Result found = Run(*conn, "account_of", {tokenHash});
    if (found.Rows() == 0) {
        return std::nullopt;
    }
    return found.Int(0, 0);
}

void PostgresSyncStore::AddPairing(const std::string& codeHash, std::int64_t account,
                                   std::int64_t expires, std::int64_t now) {
    Lease conn(*this);
    Transaction tx(*conn);
    // A code whose expiry equals `now` is already gone, which matches the strict comparison in
    // ClaimPairing.
    Run(*conn, "drop_expired", {N(now)});
    Run(*conn, "new_pairing", {codeHash, N(account), N(expires)});
    tx.Commit();
}

std::optional<std::int64_t> PostgresSyncStore::ClaimPairing(const std::string& codeHash,
                                                            const std::string& newTokenHash,
                                                            std::int64_t now) {
    Lease conn(*this);
    Transaction tx(*conn);
    // The delete takes the row: of two servers claiming the same code at once, one gets it.
    const Result taken = Run(*conn, "take_pairing", {codeHash});
    std::optional<std::int64_t> account;
    // With an expiry of 1000 a claim at 999 succeeds and one at 1000 does not. The late claim
    // still commits, so the expired row is deleted.
    if (taken.Rows() > 0 && taken.Int(0, 1) > now) {
        account = taken.Int(0, 0);
        // Shares the transaction with the delete: if the token cannot be stored, the code is still
        // there to claim.
        Run(*conn, "new_token", {newTokenHash, N(*account), N(now)});
    }
    tx.Commit();
    return account;
}

std::int64_t PostgresSyncStore::CountAttempt(const std::string& key, std::int64_t now,
                                             std::int64_t window) {
    Lease conn(*this);
    // True when `now` is a multiple of 64, so 6400 cleans up and 6401 does not. The rows dropped
    // are those count_attempt would restart at 1 anyway, so cleaning changes no count.
    if ((now & 63) == 0) {
        Run(*conn, "drop_attempts", {N(now - window)});
    }
    // One statement both counts and reads, so two servers counting the same key at once get
    // different numbers.
    const Result count = Run(*conn, "count_attempt", {key, N(now), N(now - window)});
    return count.Int(0, 0);
}

namespace {

// Column numbers follow the SELECT list of load_save, and the result must hold a row.
StoredSave ReadSave(const Result& row) {
    StoredSave save;
    save.revision = row.Int(0, 0);
    save.code = row.Text(0, 1);
    save.savedAt = row.Int(0, 2);
    save.kept = row.Text(0, 3);
    save.keptRevision = row.Int(0, 4);
    return save;
}

}  // namespace

std::optional<StoredSave> PostgresSyncStore::LoadSave(const std::string& tokenHash) {
    Lease conn(*this);
    const Result load = Run(*conn, "load_save", {tokenHash});
    // No row means the token is unknown. An account that never uploaded does have a row and gives
    // revision 0 with an empty code.
    if (load.Rows() == 0) {
        return std::nullopt;
    }
    return ReadSave(load);
}

SyncStore::Upload PostgresSyncStore::StoreSave(const std::string& tokenHash, std::int64_t base,
                                               const std::string& code, const std::string& kept,
                                               std::int64_t now) {
    Lease conn(*this);
    Upload upload;
    // The update matches only while the account is still at revision `base`. If two devices both
    // upload on revision 4, the first gets 5 and the second matches nothing.
    const Result stored = Run(*conn, "store_save", {code, N(now), kept, tokenHash, N(base)});
    if (stored.Rows() > 0) {
        upload.outcome = Upload::Outcome::Stored;
        upload.revision = stored.Int(0, 0);
        return upload;
    }
    // No row was updated: either the token is unknown or the revision has moved on. A row here
    // means the latter, and the save as it now stands goes back with the conflict; otherwise the
    // outcome keeps its default.
    const Result load = Run(*conn, "load_save", {tokenHash});
    if (load.Rows() > 0) {
        upload.outcome = Upload::Outcome::Conflict;
        upload.current = ReadSave(load);
    }
    return upload;
}

bool PostgresSyncStore::RemoveToken(const std::string& tokenHash) {
    Lease conn(*this);
    Transaction tx(*conn);
    const Result removed = Run(*conn, "drop_token", {tokenHash});
    if (removed.Rows() == 0) {
        // Leaves without a commit; the rollback has nothing to undo.
        return false;
    }
    const std::string account = removed.Text(0, 0);
    // With the last token gone nobody can reach the account, so it goes too. The schema has no
    // foreign keys, so its pairings must be deleted here, or a pending code could still be claimed
    // for an account that no longer exists.
    if (Run(*conn, "tokens_left", {account}).Rows() == 0) {
        Run(*conn, "drop_pairings", {account});
        Run(*conn, "drop_account", {account});
    }
    tx.Commit();
    return true;
}

}  // namespace qf::sync
