/*
 * Echoes lines to outputs shared by the whole process and, independently, keeps them per log, so a
 * silenced log can still be searched.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
std::FILE* routedFile = nullptr;
bool routedToTerminal = true;
}  // namespace

void Log::Route(std::FILE* file, bool terminal) {
    routedFile = file;
    routedToTerminal = terminal;
}

void Log::Write(std::string_view line) {
    if (echo) {
        // The view may lack a terminating null, so this precision, which printf takes as an int,
        // bounds the read.
        const int size = static_cast<int>(line.size());
        if (routedToTerminal) {
            std::fprintf(stderr, "%.*s\n", size, line.data());
        }
        if (routedFile) {
            std::fprintf(routedFile, "%.*s\n", size, line.data());
        }
    }
    if (keep) {
        lines.emplace_back(line);
    }
}

void Log::Capture(bool keepLines, bool echoToStderr) {
    keep = keepLines;
    echo = echoToStderr;
}

bool Log::Contains(std::string_view line) const {
    // Compares whole lines: "save" does not match a kept "save done".
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace eng
