#include "engine/platform/LogFile.hpp"

#include "engine/core/Log.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

std::string LogFile::PathFor(const std::string& savePath) {
    return savePath + ".log";
}

bool LogFile::Open(const std::string& savePath, bool terminal, std::string& error) {
    const std::string path = PathFor(savePath);
    // The run before is kept once: the lines that led up to a crash survive the restart.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::rename(path, path + ".1", ec);
    }
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = fmt::format("cannot write the log {}: {}", path, std::strerror(errno));
        Log::Route(nullptr, true);
        return false;
    }
    // A line at a time, so a killed game's log ends with its last line.
    std::setvbuf(file, nullptr, _IOLBF, 1 << 14);
    Log::Route(file, terminal);
    return true;
}

LogFile::~LogFile() {
    if (file) {
        Log::Route(nullptr, true);
        std::fclose(file);
    }
}

}  // namespace eng
