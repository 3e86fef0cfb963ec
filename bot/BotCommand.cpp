/*
 * Turns the command-line options into one replay or one bot run, and the outcome into printed text
 * and an exit code. A replay path wins over the bot options. For a bot run the options are copied
 * into BotSettings, BotRun::Play fills the Progress, and its table is printed before the result is
 * checked, so a failed run still shows how far it came. Reports go to stdout, errors and faults to
 * stderr.
 */
#include "bot/BotCommand.hpp"

#include "bot/GameSession.hpp"
#include "bot/Progress.hpp"
#include "engine/platform/AppOptions.hpp"

#include <fmt/format.h>

#include <cstdio>

namespace bot {

int RunFromCommandLine(const eng::AppOptions& options, const BotRun::StopCheck& stop,
                       const std::function<void(eng::Engine&)>& onGame) {
    if (!options.replayPath.empty()) {
        RunResult r = BotRun::Replay(options.replayPath, options.savePath, stop);
        if (!r.ok) {
            std::fprintf(stderr, "quayforge: %s\n", r.error.c_str());
            return 1;
        }
        std::printf("Replay: %lld frames (%.2f game s) in %.3f wall s, save %s\n", r.frames,
                    static_cast<double>(r.frames) / 60.0, r.wallSeconds, options.savePath.c_str());
        return 0;
    }
    if (!BotRun::KnownPolicy(options.botPolicy)) {
        std::fprintf(stderr, "quayforge: unknown bot policy '%s' (greedy, idle or ads)\n",
                     options.botPolicy.c_str());
        return 2;
    }
    BotSettings settings;
    settings.policy = options.botPolicy;
    // An option that was not given leaves the default of BotSettings in place.
    settings.seconds = options.seconds.value_or(settings.seconds);
    settings.actionWait = options.botWait.value_or(settings.actionWait);
    settings.restartEvery = options.botRestart.value_or(settings.restartEvery);
    settings.awaySeconds = options.botAway.value_or(settings.awaySeconds);
    settings.start = options.botStart;
    settings.savePath = options.savePath;
    settings.skipTutorial = options.skipTutorial;
    settings.seed = options.seed.value_or(settings.seed);
    settings.recordPath = options.recordPath;
    settings.csvPath = options.csvPath;

    Progress progress;
    BotRun::FrameWatch watch;
    if (onGame) {
        watch = [&onGame, seen = 0](GameSession& session) mutable {
            // `seen` lives in the watch and starts at 0, so onGame is called once for each change
            // of the launch count, not on every frame.
            if (session.Launches() != seen) {
                seen = session.Launches();
                onGame(session.Engine());
            }
        };
    }
    RunResult r = BotRun::Play(settings, progress, stop, watch);
    std::fputs(progress.Table().c_str(), stdout);
    // A frame counts as 1/60 s: 3600 frames are 60 game s, and with 2 wall s the speed prints as
    // 30.0x.
    const double game = static_cast<double>(r.frames) / 60.0;
    std::printf(
        "Bot run: %.2f game s in %.3f wall s (%.1fx), %lld taps, %lld actions given up, %zu "
        "faults\n",
        game, r.wallSeconds, r.wallSeconds > 0.0 ? game / r.wallSeconds : 0.0, r.taps, r.givenUp,
        r.faults.size());
    for (const std::string& fault : r.faults) {
        std::fprintf(stderr, "%s\n", fault.c_str());
    }
    if (!r.ok) {
        std::fprintf(stderr, "quayforge: %s\n", r.error.c_str());
        return 1;
    }
    return r.faults.empty() ? 0 : 1;
}

}  // namespace bot
