#include "bot/Playback.hpp"

#include "bot/GameSession.hpp"

namespace bot {

RunResult Playback::Run(GameSession& session, InputRecord record, const BotRun::StopCheck& stop,
                        const BotRun::FrameWatch& watch) {
    RunResult result;
    session.PlayBack(record);
    // The clock's readings go to the clock; the rest is played at its frames.
    std::erase_if(record.events,
                  [](const InputRecord::Event& e) { return e.kind == InputRecord::Kind::Clock; });
    session.Launch();
    size_t next = 0;
    bool ended = false;
    // A person's game that quits itself ends there, its end event at that frame.
    while (!ended && session.Running()) {
        if (stop && stop()) {
            break;
        }
        while (next < record.events.size() && record.events[next].frame == session.FrameNumber()) {
            const InputRecord::Event& e = record.events[next++];
            if (e.kind == InputRecord::Kind::End) {
                ended = true;
                break;
            }
            if (e.kind == InputRecord::Kind::Restart) {
                session.Restart(e.away);
            } else {
                session.Apply(e);
            }
        }
        if (!ended) {
            session.Frame();
            if (watch && session.Running()) {
                watch(session);
            }
        }
    }
    session.Quit();
    result.frames = session.FrameNumber();
    if (std::string why = session.ClockMismatch(); !why.empty()) {
        result.ok = false;
        result.error = why;
    }
    return result;
}

}  // namespace bot
