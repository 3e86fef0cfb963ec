#pragma once
#include "bot/BotRun.hpp"

namespace eng {
struct AppOptions;
}

namespace bot {

// `quayforge --bot POLICY` and `--replay FILE`: runs the bot or the playback from the command
// line, prints the report table and the faults, and returns the exit code (1 when the bot found
// a fault or the run failed, 2 for an unknown policy).
int RunFromCommandLine(const eng::AppOptions& options, const BotRun::StopCheck& stop);

}  // namespace bot
