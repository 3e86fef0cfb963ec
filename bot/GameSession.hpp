#pragma once
#include "bot/InputRecord.hpp"
#include "bot/PlayClock.hpp"
#include "bot/RecordedClock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AppOptions.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class AppLifecycle;
class Engine;
class KeyValueStore;
class StoreBackend;
}  // namespace eng

namespace bot {

// The real game as the headless runner plays it (frames of 1/60 s, the save on disk), driven
// only through pointer events, quit and started again at will. Its clock is fixed: it shows the
// start time plus the frames played plus the time spent away, so a recorded session plays back
// the same. Every input event and restart goes into the session's recording.
class GameSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Opens the save the session plays on, reporting to the session's own log.
    using OpenStore = std::function<std::unique_ptr<eng::StoreBackend>(eng::Log& log)>;

    // Opens the save at `savePath` through `openStore` (the file there, or a save in memory);
    // its settings file lies beside that path. The save's entries at this moment are the
    // recording's starting state. With `skipTutorial` its games start or go on past the
    // first-run lesson, as with --skip-tutorial.
    GameSession(std::string savePath, const OpenStore& openStore, uint64_t seed,
                eng::DateTime start, bool skipTutorial = true);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts the game: a fresh engine over the save, the loading scene first.
    void Launch();
    // Quits as a player does (quit hooks save), commits and closes the game.
    void Quit();
    // Quits, lets `away` seconds pass on the clock and starts again; recorded.
    void Restart(double away);
    // Runs one frame with the input given since the last one. A game that asked to quit is
    // started again at once, as a player would.
    void Frame();

    // Pointer input for the next frame, in screen pixels from the bottom left; the first finger
    // also moves the mouse, as on the desktop.
    void Down(glm::vec2 at, int finger = 0);
    void Move(glm::vec2 to, int finger = 0);
    void Up(glm::vec2 at, int finger = 0);
    // Plays back one recorded input event, pause or resume, or screen size.
    void Apply(const InputRecord::Event& event);
    // Before the first launch, for playing `played` back: its options, its screen, and its
    // clock when the recording kept the clock's readings (a person's session, which also ends
    // when its game quits rather than starting again). Nothing is recorded from then on.
    void PlayBack(const InputRecord& played);
    // Of a playback on recorded readings: why the clock was read another number of times than
    // the session read it (the playback went another way), or nothing.
    std::string ClockMismatch() const;

    eng::Engine& Engine() { return *engine; }
    bool Running() const { return engine != nullptr; }
    eng::KeyValueStore& Store() { return *store; }
    // Frames run so far over the whole session (the frame number of the next input).
    long long FrameNumber() const { return frames; }
    double PlaySeconds() const { return static_cast<double>(frames) * kFrameSeconds; }
    // Play plus time away: what the player's clock shows since the start.
    double ClockSeconds() const { return PlaySeconds() + awaySeconds; }
    int Launches() const { return launches; }
    // Called after every launch, once the first scene is loaded (the bot finds its game again).
    std::function<void()> onLaunch;

    // The recording so far; End() closes it.
    InputRecord& Record() { return record; }
    void EndRecord();

private:
    void SyncClock();

    std::string savePath;
    eng::AppOptions optionsBefore;
    uint64_t seed;
    eng::DateTime start;
    PlayClock clock;
    std::unique_ptr<RecordedClock> recordedClock;
    glm::ivec2 screen{0};
    bool recording = true;
    bool relaunchOnQuit = true;
    // The store outlives the session's engines, so it reports to a log of its own.
    eng::Log storeLog;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::AppLifecycle> lifecycle;
    std::unique_ptr<eng::KeyValueStore> store;
    InputRecord record;
    long long frames = 0;
    double awaySeconds = 0.0;
    int launches = 0;
};

}  // namespace bot
