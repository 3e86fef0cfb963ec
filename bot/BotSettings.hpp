#pragma once
#include "engine/core/DateTime.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace bot {

// How a bot session plays: who plays, for how long, how patiently, and where it writes.
struct BotSettings {
    // "greedy", "idle" or "ads"; empty when a recording is replayed.
    std::string policy;
    // Game seconds of play (frames), not counting the time away between restarts.
    double seconds = 3600.0;
    // The human-like moment between two actions: a fixed part and a random extra up to jitter.
    double actionWait = 1.0;
    double actionJitter = 1.0;
    // Game seconds of play between a quit and the next start (0: never), and the time away.
    double restartEvery = 3600.0;
    double awaySeconds = 600.0;
    // Go past the first-run lesson instead of playing it.
    bool skipTutorial = false;
    std::string savePath;
    uint64_t seed = 1;
    // Where the player's clock starts; the machine's time when unset.
    std::optional<eng::DateTime> start;
    // Write every input event here (empty: no recording).
    std::string recordPath;
    // A row per game minute (empty: none).
    std::string csvPath;
    // The last game seconds that are drawn (Engine::presenting), so that a picture taken as the
    // run ends shows every pose and particle moved; none when 0.
    double presentedSeconds = 0.0;
    // Print the report table on standard output at the end.
    bool printReport = true;
};

}  // namespace bot
