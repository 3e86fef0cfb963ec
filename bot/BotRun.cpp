/*
 * Runs a game session frame by frame, with the input either decided by a bot or taken from a
 * recording, and sums the outcome up in a RunResult. Play ties a player to a session through the
 * launch hook, then loops over restart, player tick and frame until the frame budget is spent or
 * the stop check ends it. Replay rebuilds the save from the recording before a session opens it,
 * and leaves the loop to Playback.
 */
#include "bot/BotRun.hpp"

#include "bot/BotPlayer.hpp"
#include "bot/GameSession.hpp"
#include "bot/InputRecord.hpp"
#include "bot/Playback.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

namespace bot {

namespace {

// Rounds up, so a started frame counts whole: 0.02 s is 1.2 frames and gives 2. Taking off 1e-6
// first keeps a rounding error just above a whole number from adding a frame, so 1 s stays at 60.
long long FramesFor(double seconds) {
    return seconds > 0.0
               ? static_cast<long long>(std::ceil(seconds / GameSession::kFrameSeconds - 1e-6))
               : 0;
}

GameSession::OpenStore OnDisk(const std::string& path) {
    return [path](eng::Log& log) { return std::make_unique<eng::SqliteBackend>(path, log); };
}

double WallSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool BotRun::KnownPolicy(const std::string& policy) {
    return policy == "greedy" || policy == "idle" || policy == "ads";
}

RunResult BotRun::Play(const BotSettings& settings, Progress& progress, const StopCheck& stop,
                       const FrameWatch& watch, const EndWatch& atEnd) {
    RunResult result;
    // The wall clock only sets where the player's fixed clock starts (kept in the recording)
    // and measures the run's speed.
    const auto wallStart = std::chrono::steady_clock::now();
    GameSession session(settings.savePath, OnDisk(settings.savePath), settings.seed,
                        settings.start.value_or(eng::SystemClock().Now()), settings.skipTutorial);
    BotPlayer player(session, settings, progress);
    // Must be set before Launch, which already calls it for the first game; it runs again after
    // each restart.
    session.onLaunch = [&player] { player.AfterLaunch(); };
    session.Launch();

    const long long frames = FramesFor(settings.seconds);
    const long long restartFrames =
        settings.restartEvery > 0.0 ? FramesFor(settings.restartEvery) : 0;
    long long nextRestart = restartFrames;
    // For 60 s of play with the last 2 s presented this is 3600 - 120 = 3480. With none it equals
    // frames, a number the loop body never sees.
    const long long firstPresented =
        settings.presentedSeconds > 0.0 ? frames - FramesFor(settings.presentedSeconds) : frames;
    while (session.FrameNumber() < frames) {
        if (stop && stop()) {
            break;
        }
        // The due frame moves on by a fixed step, so restarts do not drift. With 3600 s for both
        // the play and the interval, the loop ends at frame 216000 before a restart happens.
        if (restartFrames > 0 && session.FrameNumber() >= nextRestart) {
            player.BeforeQuit();
            session.Restart(settings.awaySeconds);
            nextRestart += restartFrames;
        }
        player.Tick();
        // Set again on each pass because a restart brings a fresh engine.
        session.Engine().presenting = session.FrameNumber() >= firstPresented;
        session.Frame();
        if (watch) {
            watch(session);
        }
    }
    if (atEnd) {
        atEnd(session);
    }
    player.BeforeQuit();
    session.EndRecord();
    session.Quit();

    result.frames = session.FrameNumber();
    result.wallSeconds = WallSince(wallStart);
    result.faults = player.Runner().Faults();
    result.taps = player.Runner().Taps();
    result.givenUp = player.Runner().GivenUp();
    result.mostGivenUp = player.Runner().MostGivenUp(3);
    progress.Finish(progress.Last(), static_cast<long long>(result.faults.size()));
    if (!settings.recordPath.empty() &&
        !session.Record().Write(settings.recordPath, result.error)) {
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
    InputRecord record;
    // The recording is read and checked in full before the disk is touched, so a refused one
    // leaves the existing save in place.
    if (RunResult refused; !InputRecord::Read(recordPath, record, refused.error)) {
        refused.ok = false;
        return refused;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    {
        // The recording's starting save replaces whatever is there (kept aside).
        eng::Log log;
        std::error_code ec;
        if (std::filesystem::exists(savePath, ec)) {
            eng::SqliteBackend::MoveAside(savePath, "replay", log);
        }
        // Lives only to the end of this block, so that this store is gone before the session below
        // opens the same file.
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
    GameSession session(savePath, OnDisk(savePath), record.seed, record.start, record.skipTutorial);
    // The session has already been given its seed, start and tutorial flag from the record, so the
    // record can be moved from here.
    RunResult result = Playback::Run(session, std::move(record), stop, watch);
    result.wallSeconds = WallSince(wallStart);
    return result;
}

}  // namespace bot
