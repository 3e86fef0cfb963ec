#pragma once
#include <string>
#include <vector>

#include "engine/store/StoreEntry.hpp"

struct sqlite3;

namespace eng {

// Reads and judges a save file of the SQLite backend without changing anything on disk, so that
// a damaged save can be moved aside exactly as it was found, and a save can be printed while a
// game writes it or where no byte may be written.
class SaveFileReader {
public:
    // The save format this game writes (the file's user_version).
    static constexpr int kSchemaVersion = 1;

    // What reading found. Only what shows damaged content is Corrupt; anything else (a lock, a
    // companion file that cannot be made, an I/O error) is Failed, which leaves the file alone.
    // Newer: a sound save of a later version of the game, which this one must leave alone.
    struct Found {
        enum class Verdict { Ok, Corrupt, Failed, Newer } verdict = Verdict::Ok;
        bool fresh = false;  // an empty file: no schema yet
        std::vector<StoreEntry> entries;
        // The keys of rows this backend could not have written.
        std::vector<std::string> badRows;
        std::string reason;
    };

    // The checks and the rows of an open database.
    static Found Inspect(sqlite3* db);
    // Reads the save at `path` in place, needing no room anywhere: through SQLite's own read
    // transaction when a write-ahead log holds commits (one whole commit, even while a game
    // writes), else the file as it lies, again should it change meanwhile. A private copy is
    // only the last resort, for a log whose index file is gone from a place that cannot be
    // written.
    static Found Read(const std::string& path);
    // The format version in a database file's header, read without opening it; 0 when the file
    // is not a database.
    static long long HeaderVersion(const std::string& path);
};

}  // namespace eng
