#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's diagnostic log: plain lines without levels, echoed to stderr and optionally kept
// so tests can read what was written.
class Log {
public:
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
