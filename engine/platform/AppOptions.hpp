#pragma once
#include "engine/ads/AdSettings.hpp"
#include "engine/core/DateTime.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// How the player or a tool started the game: the parsed command line. The start-up publishes it
// before the first scene loads, and the game reads flags such as skipping the first-run lesson
// through Current(). Plain data without SDL, so the headless game libraries may include it.
struct AppOptions {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // The longest a run plays, waits or plays between restarts: about 300 years of game
    // seconds, far past any test ("forever"), with the frame counts and the clock well within
    // their ranges.
    static constexpr double kMostSeconds = 1e10;
    // The most a bot stays away at one restart: a year (the offline income stops at hours).
    static constexpr double kMostAwaySeconds = 365.0 * 86400.0;

    std::string savePath;
    // The cloud-save server's address; empty leaves cloud saves off.
    std::string syncServer;
    bool reset = false;
    bool skipTutorial = false;
    bool headless = false;
    // Stop after this many game seconds, saving as on quit.
    std::optional<double> seconds;
    // Draw the last frame offscreen and write it here as a PNG.
    std::string screenshotPath;
    // The name of a popup object to open shortly before the end (to see it in the screenshot).
    std::string popup;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::optional<uint64_t> seed;
    bool printSave = false;
    // The game's log lines go to a file beside the save; also to the terminal in a window or
    // with --log.
    bool logToTerminal = false;
    // Prints what every commit saves and the money every game second (the kill harness).
    bool traceSaves = false;
    // Prints the save as one line of text (a save code), then exits.
    bool exportSave = false;
    // A save code, or a file holding one, to check and load in place of the save (kept as a
    // snapshot), then exit.
    std::string importSave;
    // Lists the snapshots kept in the save (restoreNumber 0) or restores one, then exits.
    bool restoreSnapshot = false;
    int restoreNumber = 0;
    // Opens the small demo yard instead of the game (a fixed scene for trying the platform).
    bool demo = false;
    // A bot plays the game headless ("greedy", "idle", "ads"); its input can be recorded, and a
    // recording played back. The bot's settings: the wait between its actions, the play
    // between restarts and the time away at each, in seconds, and a CSV of its progress.
    std::string botPolicy;
    std::string recordPath;
    std::string replayPath;
    std::optional<double> botWait;
    std::optional<double> botRestart;
    std::optional<double> botAway;
    // Where the bot's clock starts (its day and hour decide when daily rewards fall); the
    // machine's time when unset, so a fixed one makes a run repeatable.
    std::optional<DateTime> botStart;
    std::string csvPath;
    // For screenshots of a chosen moment: the map to open (unlocked in the save if need be),
    // the camera held on a ground point at an orthographic size (0: the resting view's), and
    // input at chosen game seconds.
    std::optional<int> map;
    struct View {
        float x = 0.0f;
        float z = 0.0f;
        float size = 0.0f;
    };
    std::optional<View> lookAt;
    // A tap (at a point, or at the screen's middle, on what the held camera shows), a one-finger
    // drag from one point to another, or the back key, at game seconds since the start. Points
    // are screen pixels from the top left, as in the screenshot.
    struct Gesture {
        enum class Kind { Tap, Drag, Back };
        Kind kind = Kind::Tap;
        double seconds = 0.0;
        // Whether x, y name the point; a tap without one is at the middle of the screen.
        bool atPoint = false;
        float x = 0.0f;
        float y = 0.0f;
        // Where a drag ends.
        float toX = 0.0f;
        float toY = 0.0f;
    };
    std::vector<Gesture> gestures;
    // The advertising settings every game of this run plays with, when they were fixed
    // beforehand: a recorded session keeps what it played with and a replay plays with what
    // was kept. Unset, each game reads them from the settings file and the environment.
    std::optional<AdSettings> adSettings;

    // The options of this run; defaults until the start-up (or a test) sets them.
    static const AppOptions& Current() { return Slot(); }
    static void SetCurrent(const AppOptions& options) { Slot() = options; }

private:
    static AppOptions& Slot() {
        static AppOptions current;
        return current;
    }
};

}  // namespace eng
