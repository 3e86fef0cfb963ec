#pragma once
#include "bot/BotRun.hpp"

#include <functional>
#include <string>

namespace eng {
class Engine;
struct AppOptions;
}  // namespace eng

namespace bot {

// Why the bot's clock (its start, the play and every time away) would leave the dates a save
// can hold, or nothing when it stays within them.
std::string ClockProblem(const BotSettings& settings);

// A picture of a bot run's end (--screenshot): its last `seconds` are drawn, then `take` sees
// the game after the last frame; false from it fails the run.
struct EndPicture {
    double seconds = 0.0;
    std::function<bool(eng::Engine&)> take;
};

// `quayforge --bot POLICY` and `--replay FILE`: runs the bot or the playback from the command
// line, prints the report table and the faults, and returns the exit code (1 when the bot found
// a fault or the run failed, 2 for an unknown policy or a clock out of range). `onGame`, when
// set, sees each game the bot starts, after its first frame (the save tracer of the kill
// harness); `picture`, when set, sees the bot's last frame.
int RunFromCommandLine(const eng::AppOptions& options, const BotRun::StopCheck& stop,
                       const std::function<void(eng::Engine&)>& onGame = {},
                       const EndPicture& picture = {});

}  // namespace bot
