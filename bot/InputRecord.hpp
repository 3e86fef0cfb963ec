#pragma once
#include "engine/core/DateTime.hpp"
#include "engine/store/StoreEntry.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace bot {

// Everything that decides a session: the seed, the clock's start, the save it began from and
// every input event with its frame number (counted over the whole session, across restarts).
// Played back on the same build it ends in the same save.
struct InputRecord {
    enum class Kind { Down, Move, Up, Restart, End };
    struct Event {
        long long frame = 0;
        Kind kind = Kind::Down;
        int finger = 0;
        glm::vec2 position{0.0f};
        // Restart: the time away before the next start, in seconds.
        double away = 0.0;
    };

    uint64_t seed = 0;
    eng::DateTime start;
    // The games went past the first-run lesson without it.
    bool skipTutorial = true;
    std::vector<eng::StoreEntry> save;
    std::vector<Event> events;

    // One JSON object a line: the header, the save's entries, then the events.
    bool Write(const std::string& path, std::string& error) const;
    // Reads what Write wrote; a bad file gives false with the line it failed on.
    static bool Read(const std::string& path, InputRecord& out, std::string& error);
};

}  // namespace bot
