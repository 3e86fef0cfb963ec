#include "bot/BotRun.hpp"

#include "bot/BotPlayer.hpp"
#include "bot/GameSession.hpp"
#include "bot/InputRecord.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

namespace bot {

namespace {

long long FramesFor(double seconds) {
    return seconds > 0.0
               ? static_cast<long long>(std::ceil(seconds / GameSession::kFrameSeconds - 1e-6))
               : 0;
}

double WallSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool BotRun::KnownPolicy(const std::string& policy) {
    return policy == "greedy" || policy == "idle" || policy == "ads";
}

RunResult BotRun::Play(const BotSettings& settings, Progress& progress, const StopCheck& stop,
                       const FrameWatch& watch) {
    RunResult result;
    // The wall clock only sets where the player's fixed clock starts (kept in the recording)
    // and measures the run's speed.
    const auto wallStart = std::chrono::steady_clock::now();
    GameSession session(settings.savePath, settings.seed,
                        settings.start.value_or(eng::SystemClock().Now()), settings.skipTutorial);
    BotPlayer player(session, settings, progress);
    session.onLaunch = [&player] { player.AfterLaunch(); };
    session.Launch();

    const long long frames = FramesFor(settings.seconds);
    const long long restartFrames =
        settings.restartEvery > 0.0 ? FramesFor(settings.restartEvery) : 0;
    long long nextRestart = restartFrames;
    while (session.FrameNumber() < frames) {
        if (stop && stop()) {
            break;
        }
        if (restartFrames > 0 && session.FrameNumber() >= nextRestart) {
            player.BeforeQuit();
            session.Restart(settings.awaySeconds);
            nextRestart += restartFrames;
        }
        player.Tick();
        session.Frame();
        if (watch) {
            watch(session);
        }
    }
    player.BeforeQuit();
    session.EndRecord();
    session.Quit();

    result.frames = session.FrameNumber();
    result.wallSeconds = WallSince(wallStart);
    result.faults = player.Runner().Faults();
    result.taps = player.Runner().Taps();
    result.givenUp = player.Runner().GivenUp();
    progress.Finish(progress.Last(), static_cast<long long>(result.faults.size()));
    if (!settings.recordPath.empty() && !session.Record().Write(settings.recordPath, result.error)) {
        result.ok = false;
    }
    if (!settings.csvPath.empty()) {
        std::string error;
        if (!progress.WriteCsv(settings.csvPath, error)) {
            result.ok = false;
            result.error = error;
        }
    }
    return result;
}

RunResult BotRun::Replay(const std::string& recordPath, const std::string& savePath,
                         const StopCheck& stop, const FrameWatch& watch) {
    RunResult result;
    InputRecord record;
    if (!InputRecord::Read(recordPath, record, result.error)) {
        result.ok = false;
        return result;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    {
        // The recording's starting save replaces whatever is there (kept aside).
        eng::Log log;
        std::error_code ec;
        if (std::filesystem::exists(savePath, ec)) {
            eng::SqliteBackend::MoveAside(savePath, "replay", log);
        }
        eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(savePath, log), log);
        for (const eng::StoreEntry& entry : record.save) {
            if (const int* i = std::get_if<int>(&entry.value)) {
                store.SetInt(entry.key, *i);
            } else if (const float* f = std::get_if<float>(&entry.value)) {
                store.SetFloat(entry.key, *f);
            } else {
                store.SetString(entry.key, std::get<std::string>(entry.value));
            }
        }
        store.Commit();
    }
    GameSession session(savePath, record.seed, record.start, record.skipTutorial);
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
        while (next < record.events.size() &&
               record.events[next].frame == session.FrameNumber()) {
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
    result.wallSeconds = WallSince(wallStart);
    if (std::string why = session.ClockMismatch(); !why.empty()) {
        result.ok = false;
        result.error = why;
    }
    return result;
}

}  // namespace bot
