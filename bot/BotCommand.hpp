#pragma once
#include "bot/BotRun.hpp"

#include <functional>
#include <string>

namespace eng {
class Engine;
struct AppOptions;
}  // namespace eng

namespace bot {

// `quayforge --bot POLICY` and `--replay FILE`: runs the bot or the playback from the command
// line, prints the report table and the faults, and returns the exit code (1 when the bot found
// a fault or the run failed, 2 for an unknown policy). `onGame`, when set, sees each game the
// bot starts, after its first frame (the save tracer of the kill harness).
// Why the bot's clock (its start, the play and every time away) would leave the dates a save
// can hold, or nothing when it stays within them.
std::string ClockProblem(const BotSettings& settings);

int RunFromCommandLine(const eng::AppOptions& options, const BotRun::StopCheck& stop,
                       const std::function<void(eng::Engine&)>& onGame = {});

}  // namespace bot
