#pragma once
#include "engine/ads/AdSettings.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/input/Input.hpp"
#include "engine/store/StoreEntry.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace bot {

// Everything that decides a session: the seed, the clock's start, the save it began from, the
// advertising settings and every input event with its frame number (counted over the whole session,
// across restarts). Played back on the same build it ends in the same save.
struct InputRecord {
    enum class Kind {
        // What the platform fed the engine's input (Input's feeds, one for one).
        Down,
        Move,
        Up,
        Mouse,
        Button,
        Scroll,
        Key,
        Clear,
        // The bot quit and started the game again after a time away.
        Restart,
        // The application went to the background and came back.
        Pause,
        Resume,
        // The drawable's size changed.
        Screen,
        // The game read the clock (a person's session).
        Clock,
        End
    };
    struct Event {
        long long frame = 0;
        Kind kind = Kind::Down;
        // The finger (Down, Move, Up), mouse button (Button) or key (Key).
        int id = 0;
        // Down, Move, Up, Mouse: the screen point.
        glm::vec2 position{0.0f};
        // Button, Key: pressed or released.
        bool down = false;
        // Scroll: the wheel's movement.
        float amount = 0.0f;
        // Restart: the time away before the next start, in seconds.
        double away = 0.0;
        // Clock: the reading, in milliseconds since the epoch.
        int64_t ms = 0;
        // Screen: the drawable's size in pixels.
        glm::ivec2 screen{0};
    };

    uint64_t seed = 0;
    eng::DateTime start;
    // The games went past the first-run lesson without it.
    bool skipTutorial = true;
    // Played without a window (the advertisements close by themselves then).
    bool headless = true;
    // The clock's readings are in the events (a person's session); otherwise the clock shows
    // the start plus the frames played plus the time away, as the bot's sessions have it.
    bool recordedClock = false;
    // The drawable's size at the start, in pixels (0: the default phone size).
    glm::ivec2 screen{0};
    // The advertising settings the games played with (the settings file and environment of
    // the machine that recorded), which decide when adverts load, fail and close.
    eng::AdSettings ads;
    std::vector<eng::StoreEntry> save;
    std::vector<Event> events;

    // An input feed as an event of the next frame.
    static Event FromFeed(const eng::InputFeed& feed);
    // The input feed an event is, if it is one.
    static bool ToFeed(const Event& event, eng::InputFeed& feed);

    // One JSON object a line: the header, the save's entries, then the events.
    std::string Text() const;
    bool Write(const std::string& path, std::string& error) const;
    // Reads what Text gave; a bad text gives false with the line it failed on, after `source`.
    static bool Parse(std::istream& in, const std::string& source, InputRecord& out,
                      std::string& error);
    static bool Read(const std::string& path, InputRecord& out, std::string& error);
};

}  // namespace bot
