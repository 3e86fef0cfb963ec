#include "engine/store/SaveFileReader.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kColumns[] = {"key", "type", "ival", "fbits", "sval"};

// Owns a statement for the length of a scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool IsText(sqlite3_stmt* stmt, int col) {
    return sqlite3_column_type(stmt, col) == SQLITE_TEXT;
}

bool IsInteger(sqlite3_stmt* stmt, int col) {
    return sqlite3_column_type(stmt, col) == SQLITE_INTEGER;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
}

// Reads one kv row; false when the row is not one this backend could have written.
bool ReadRow(sqlite3_stmt* stmt, StoreEntry& entry) {
    if (!IsText(stmt, 0) || !IsInteger(stmt, 1)) {
        return false;
    }
    entry.key = ColumnText(stmt, 0);
    const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
    if (type == 0 && IsInteger(stmt, 2)) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
        if (value < INT_MIN || value > INT_MAX) {
            return false;
        }
        entry.value.emplace<0>(static_cast<int>(value));
        return true;
    }
    if (type == 1 && IsInteger(stmt, 3)) {
        const sqlite3_int64 bits = sqlite3_column_int64(stmt, 3);
        if (bits < 0 || bits > UINT32_MAX) {
            return false;
        }
        const auto bits32 = static_cast<std::uint32_t>(bits);
        float value;
        std::memcpy(&value, &bits32, sizeof value);
        entry.value.emplace<1>(value);
        return true;
    }
    if (type == 2 && IsText(stmt, 4)) {
        entry.value.emplace<2>(ColumnText(stmt, 4));
        return true;
    }
    return false;
}

// What a file is and when it last changed, to notice a change between two looks.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp Stamp(const std::string& name) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0) {
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modifiedNs = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    }
    return stamp;
}

// The size of a file, or 0 when there is none.
long long Bytes(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

// A write-ahead log no longer than its header holds no commit.
constexpr long long kWalHeaderBytes = 32;
constexpr int kReadAttempts = 4;
// How long a read waits for a writing game's lock, which it holds for a commit's few ms.
constexpr int kReadBusyMs = 2000;

// "file:" followed by the path, every byte but the plain ones escaped, for a URI open.
std::string FileUri(const std::string& path, std::string_view query) {
    std::error_code ec;
    const std::string absolute = fs::absolute(path, ec).string();
    std::string uri = "file://";
    for (unsigned char c : ec ? path : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return fmt::format("{}?{}", uri, query);
}

// Opens the save read-only with the URI parameters `query` and inspects it. False with
// `openError` when SQLite could not open or read it at all (as opposed to finding it damaged).
bool Inspected(const std::string& path, std::string_view query, SaveFileReader::Found& found,
               std::string& openError) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        openError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, kReadBusyMs);
    found = SaveFileReader::Inspect(db);
    sqlite3_close_v2(db);
    if (found.verdict == SaveFileReader::Found::Verdict::Failed) {
        openError = found.reason;
        return false;
    }
    return true;
}

// A private folder under the temp folder, removed with its files at the end of the scope.
struct TempFolder {
    TempFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "quayforge-read-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data()) != nullptr) {
            root = pattern;
        }
    }
    ~TempFolder() {
        if (!root.empty()) {
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    }
    std::string root;
};

// Reads a private copy of the save and its log, for when SQLite cannot read them in place.
SaveFileReader::Found InspectCopy(const std::string& path, const std::string& whyNotInPlace) {
    SaveFileReader::Found found;
    found.verdict = SaveFileReader::Found::Verdict::Failed;
    TempFolder temp;
    if (temp.root.empty()) {
        found.reason =
            fmt::format("{}, and there is no room for a copy to read it in", whyNotInPlace);
        return found;
    }
    const std::string copy = temp.root + "/save.db";
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    if (!ec && fs::exists(fs::symlink_status(path + "-wal", ec))) {
        fs::copy_file(path + "-wal", copy + "-wal", ec);
    }
    if (ec) {
        found.reason =
            fmt::format("{}, and it cannot be copied to read it: {}", whyNotInPlace, ec.message());
        return found;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        found.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    } else {
        found = SaveFileReader::Inspect(db);
    }
    sqlite3_close_v2(db);
    return found;
}

}  // namespace

long long SaveFileReader::HeaderVersion(const std::string& name) {
    unsigned char header[64] = {};
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (n != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header, "SQLite format 3", 16) != 0) {
        return 0;
    }
    return (static_cast<long long>(header[60]) << 24) | (header[61] << 16) | (header[62] << 8) |
           header[63];
}

SaveFileReader::Found SaveFileReader::Inspect(sqlite3* db) {
    Found out;
    auto fail = [&](int rc) {
        out.reason = sqlite3_errmsg(db);
        rc &= 0xff;
        out.verdict = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? Found::Verdict::Corrupt
                                                                  : Found::Verdict::Failed;
        return out;
    };
    {
        Statement check;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) {
            return fail(rc);
        }
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) {
            return fail(rc);
        }
        const std::string verdict = ColumnText(check.stmt, 0);
        if (verdict != "ok") {
            out.reason = "integrity check: " + verdict;
            out.verdict = Found::Verdict::Corrupt;
            return out;
        }
    }
    {
        Statement shape;
        int rc = sqlite3_prepare_v2(db,
                                    "SELECT (SELECT count(*) FROM sqlite_master), user_version,"
                                    " (SELECT group_concat(name, ',') FROM pragma_table_info('kv'))"
                                    " FROM pragma_user_version",
                                    -1, &shape.stmt, nullptr);
        if (rc != SQLITE_OK || (rc = sqlite3_step(shape.stmt)) != SQLITE_ROW) {
            return fail(rc);
        }
        const sqlite3_int64 objects = sqlite3_column_int64(shape.stmt, 0);
        const sqlite3_int64 version = sqlite3_column_int64(shape.stmt, 1);
        const std::string columns = ColumnText(shape.stmt, 2);
        std::string expected;
        for (const char* column : kColumns) {
            expected += (expected.empty() ? "" : ",") + std::string(column);
        }
        out.fresh = objects == 0 && version == 0;
        if (version > kSchemaVersion) {
            out.reason = fmt::format(
                "it was saved by a newer version of the game (save format "
                "{}, this game reads {})",
                version, kSchemaVersion);
            out.verdict = Found::Verdict::Newer;
            return out;
        }
        if (!out.fresh && (version != kSchemaVersion || columns != expected)) {
            out.reason = fmt::format("wrong schema: version {}, kv columns '{}'", version, columns);
            out.verdict = Found::Verdict::Corrupt;
            return out;
        }
    }
    if (out.fresh) {
        return out;
    }
    Statement rows;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, ival, fbits, sval FROM kv", -1, &rows.stmt,
                                nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
        StoreEntry entry;
        if (ReadRow(rows.stmt, entry)) {
            out.entries.push_back(std::move(entry));
        } else {
            out.badRows.push_back(ColumnText(rows.stmt, 0));
        }
    }
    if (rc != SQLITE_DONE) {
        return fail(rc);
    }
    return out;
}

SaveFileReader::Found SaveFileReader::Read(const std::string& path) {
    // In place, so that reading needs no room anywhere (a full disk, a temporary folder
    // that cannot be written) and sees one whole commit even while a game writes the save.
    Found found;
    std::string openError;
    bool read = false;
    for (int attempt = 0; attempt < kReadAttempts && !read; ++attempt) {
        const FileStamp before = Stamp(path);
        const bool logged = Bytes(path + "-wal") > kWalHeaderBytes || Bytes(path + "-journal") > 0;
        if (logged) {
            // Commits may wait in the write-ahead log: SQLite's own read transaction takes them
            // with the file, under the locks a writing game respects.
            if (!Inspected(path, "mode=ro", found, openError)) {
                break;
            }
            read = true;
        } else {
            // The file alone is the save: read as it lies, with no log or index file to make,
            // and again should a game have changed it meanwhile.
            if (!Inspected(path, "immutable=1", found, openError)) {
                break;
            }
            read = Stamp(path) == before && Bytes(path + "-wal") <= kWalHeaderBytes;
        }
    }
    if (!read && !openError.empty()) {
        // A log whose index file is gone from a place that cannot be written: only a private
        // copy can be read.
        found = InspectCopy(path, openError);
    } else if (!read) {
        found.verdict = Found::Verdict::Failed;
        found.reason = "the save kept changing while it was read";
    }
    return found;
}

}  // namespace eng
