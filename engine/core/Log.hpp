#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's diagnostic log: plain lines without levels, echoed to the process's log output and
// optionally kept so tests can read what was written.
class Log {
public:
    // Where every log's echoed lines go, for the whole process: the terminal (stderr), a file
    // (not owned; null for none), or both. The terminal alone until routed.
    static void Route(std::FILE* file, bool terminal);

    void Write(std::string_view line);
    // Keeps every later line in `lines` (tests); echo can be turned off to keep test output quiet.
    void Capture(bool keep, bool echoToStderr = true);
    bool Contains(std::string_view line) const;

    std::vector<std::string> lines;

private:
    bool keep = false;
    bool echo = true;
};

}  // namespace eng
