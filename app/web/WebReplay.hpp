#pragma once
#include <string>

// A recording played back in the page (?replay): headless, nothing drawn, on a save in memory
// that starts as the recording's, as `quayforge --replay` plays it on the desktop.
class WebReplay {
public:
    // One JSON object: "ok", "error" (why it failed or went another way), "frames" played and
    // "save", the lines of the save it ended in (as --print-save prints them).
    static std::string Run(const std::string& recording);
};
