#pragma once
#include "bot/BotRun.hpp"
#include "bot/InputRecord.hpp"

namespace bot {

class GameSession;

// Plays a recording on a session opened on the recording's starting save and not yet
// launched: its events at their frames, its restarts, its clock readings, until its end (or,
// for a person's session, until its game quits itself), then quits as the session did. The
// save on disk (BotRun::Replay) or in the page (the browser's replay) is then the session's.
class Playback {
public:
    static RunResult Run(GameSession& session, InputRecord record,
                         const BotRun::StopCheck& stop = {}, const BotRun::FrameWatch& watch = {});
};

}  // namespace bot
