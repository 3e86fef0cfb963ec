/*
 * Parses the recording's text, plays it in a session over an in-memory store and returns the
 * outcome as JSON text, with a parse error or an exception reported in its error field.
 */
#include "app/web/WebReplay.hpp"

#include "bot/GameSession.hpp"
#include "bot/InputRecord.hpp"
#include "bot/Playback.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/core/SaveDump.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <sstream>

std::string WebReplay::Run(const std::string& recording) {
    nlohmann::json out = {
        {"ok", false}, {"error", ""}, {"frames", 0}, {"save", nlohmann::json::array()}};
    bot::InputRecord record;
    std::string error;
    std::istringstream in(recording);
    if (!bot::InputRecord::Parse(in, "the recording", record, error)) {
        out["error"] = error;
        return out.dump();
    }
    try {
        // This copy has to be taken before record is moved into Playback::Run, and the lambda
        // holds it by reference, so it is declared ahead of the session to outlive it.
        const std::vector<eng::StoreEntry> start = record.save;
        bot::GameSession session(
            "quayforge.replay",
            [&start](eng::Log&) { return std::make_unique<eng::MemoryBackend>(start); },
            record.seed, record.start, record.skipTutorial);
        const bot::RunResult played = bot::Playback::Run(session, std::move(record));
        out["ok"] = played.ok;
        out["error"] = played.error;
        out["frames"] = played.frames;
        out["save"] = qf::SaveDump::Lines(session.Store());
    } catch (const std::exception& e) {
        out["error"] = std::string("the replay stopped: ") + e.what();
    }
    return out.dump();
}
