#pragma once
#include <cstdio>
#include <string>

namespace eng {

// The log file beside a save (`save.db.log`, the run before kept as `save.db.log.1`): where a
// game's log lines go for as long as this object lives, and to the terminal as well when asked.
class LogFile {
public:
    static std::string PathFor(const std::string& savePath);

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Starts the log beside `savePath` and routes every log's lines to it, and to the terminal
    // too when `terminal`. When the file cannot be written the lines stay on the terminal and
    // `error` says why.
    bool Open(const std::string& savePath, bool terminal, std::string& error);

private:
    std::FILE* file = nullptr;
};

}  // namespace eng
