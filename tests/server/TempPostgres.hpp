#pragma once
#include <string>

namespace qftest {

// A throwaway PostgreSQL cluster from Debian's package in a temporary folder, listening only on
// a socket inside it, stopped and removed afterwards. As root it runs as nobody (initdb refuses
// root).
class TempPostgres {
public:
    // The folder of PostgreSQL's programs (initdb, pg_ctl), or empty when none is installed.
    static std::string FindBinaries();

    // Starts the cluster; `problem` says why when it could not.
    explicit TempPostgres(const std::string& binaries);
    ~TempPostgres();
    TempPostgres(const TempPostgres&) = delete;
    TempPostgres& operator=(const TempPostgres&) = delete;

    bool Running() const { return running; }
    const std::string& Problem() const { return problem; }
    // A libpq connection string for the cluster's postgres database.
    std::string Url() const;
    // Stops and starts the database under a running server, as a restart of it does.
    bool Stop();
    bool Start();

private:
    int Run(const std::string& command);

    std::string binaries;
    std::string root;
    std::string asUser;  // "runuser -u nobody -- " when root
    bool running = false;
    bool made = false;
    std::string problem;
};

}  // namespace qftest
