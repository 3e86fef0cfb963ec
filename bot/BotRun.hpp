#pragma once
#include "bot/BotSettings.hpp"
#include "bot/Progress.hpp"

#include <functional>
#include <string>
#include <vector>

namespace bot {

class GameSession;

// The outcome of a bot run or a playback.
struct RunResult {
    bool ok = true;
    // What stopped the run early or could not be written.
    std::string error;
    // The faults the bot found: controls that did not answer their taps.
    std::vector<std::string> faults;
    long long frames = 0;
    double wallSeconds = 0.0;
    long long taps = 0;
    // Actions dropped because their control never became pressable, and the controls most
    // often waited for in vain.
    long long givenUp = 0;
    std::vector<std::string> mostGivenUp;
};

// Plays whole sessions on the real save: a bot for the given game seconds, quitting and
// starting again at the settings' intervals, or a recording played back.
class BotRun {
public:
    // Asked once a frame; true ends the run early (a stop signal), saving as on quit.
    using StopCheck = std::function<bool()>;
    // Sees the game after every frame (tests watch the counts of live objects).
    using FrameWatch = std::function<void(GameSession&)>;

    // Sees the game once after the last frame, before the quit (a screenshot of the end).
    using EndWatch = std::function<void(GameSession&)>;

    static bool KnownPolicy(const std::string& policy);
    // Plays the bot; fills the progress and writes the recording and CSV when asked.
    static RunResult Play(const BotSettings& settings, Progress& progress,
                          const StopCheck& stop = {}, const FrameWatch& watch = {},
                          const EndWatch& atEnd = {});
    // Plays a recording back on `savePath`, which first gets the recording's starting save
    // (an old file there is moved aside, not deleted).
    static RunResult Replay(const std::string& recordPath, const std::string& savePath,
                            const StopCheck& stop = {}, const FrameWatch& watch = {});
};

}  // namespace bot
