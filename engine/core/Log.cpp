/*
 * Sends each line to stderr, to the kept list, or to both, as the two switches set by Capture say.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace eng {

void Log::Write(std::string_view line) {
    if (echo) {
        // A string_view need not end in a null, so the precision bounds the read.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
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
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace eng
