/*
 * Turns the command line's options into one bot run or one replay and reports how it went. A
 * replay path wins: the recording is played and the bot's options are not looked at. Otherwise the
 * policy is checked, the settings are filled in, with their defaults where an option is absent,
 * and the clock's span is checked before anything runs. BotRun::Play then does the work; its
 * table, totals and give-ups go to stdout, its faults and error to stderr, and both feed the exit
 * code.
 */
#include "bot/BotCommand.hpp"

#include "bot/GameSession.hpp"
#include "bot/PlayClock.hpp"
#include "bot/Progress.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/platform/AppOptions.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

namespace bot {

std::string ClockProblem(const BotSettings& settings) {
    // Rounded up, so a part interval counts as a whole restart: 3600 s with a restart every 1000 s
    // gives ceil(3.6) = 4, and with 600 s away each time the span is 3600 + 4 * 600 = 6000 s. A
    // restartEvery of 0 means no restarts and keeps the division from running.
    const double restarts =
        settings.restartEvery > 0.0 ? std::ceil(settings.seconds / settings.restartEvery) : 0.0;
    const double span = settings.seconds + restarts * settings.awaySeconds;
    // The span can only be checked from a known start, so settings without one get the message
    // too.
    if (settings.start && PlayClock::Reaches(*settings.start, span)) {
        return {};
    }
    return fmt::format(
        "the bot's clock would end past the year 9999: {} game seconds with {} restarts of {} s "
        "away from {}; play less, restart less often or stay away less",
        settings.seconds, restarts, settings.awaySeconds,
        settings.start ? settings.start->ToIsoString() : std::string("now"));
}

int RunFromCommandLine(const eng::AppOptions& options, const BotRun::StopCheck& stop,
                       const std::function<void(eng::Engine&)>& onGame, const EndPicture& picture) {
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
    settings.seconds = options.seconds.value_or(settings.seconds);
    settings.actionWait = options.botWait.value_or(settings.actionWait);
    settings.restartEvery = options.botRestart.value_or(settings.restartEvery);
    settings.awaySeconds = options.botAway.value_or(settings.awaySeconds);
    // Fixed here, so the clock's whole span can be checked before the first frame.
    settings.start = options.botStart.value_or(eng::SystemClock().Now());
    settings.savePath = options.savePath;
    settings.skipTutorial = options.skipTutorial;
    settings.seed = options.seed.value_or(settings.seed);
    settings.recordPath = options.recordPath;
    settings.csvPath = options.csvPath;

    if (std::string why = ClockProblem(settings); !why.empty()) {
        std::fprintf(stderr, "quayforge: %s\n", why.c_str());
        return 2;
    }
    Progress progress;
    BotRun::FrameWatch watch;
    if (onGame) {
        // The counter lives inside the lambda, hence mutable, and starts at 0: onGame runs on the
        // first frame that shows a new launch count and stays quiet until the count changes again.
        watch = [&onGame, seen = 0](GameSession& session) mutable {
            if (session.Launches() != seen) {
                seen = session.Launches();
                onGame(session.Engine());
            }
        };
    }
    // Stays true when no picture is asked for, so the exit code then rests on the run and its
    // faults alone.
    bool pictured = true;
    BotRun::EndWatch atEnd;
    if (picture.take) {
        settings.presentedSeconds = picture.seconds;
        atEnd = [&picture, &pictured](GameSession& session) {
            pictured = picture.take(session.Engine());
        };
    }
    RunResult r = BotRun::Play(settings, progress, stop, watch, atEnd);
    std::fputs(progress.Table().c_str(), stdout);
    const double game = static_cast<double>(r.frames) / 60.0;
    std::printf(
        "Bot run: %.2f game s in %.3f wall s (%.1fx), %lld taps, %lld actions given up, %zu "
        "faults\n",
        game, r.wallSeconds, r.wallSeconds > 0.0 ? game / r.wallSeconds : 0.0, r.taps, r.givenUp,
        r.faults.size());
    for (const std::string& line : r.mostGivenUp) {
        std::printf("  given up: %s\n", line.c_str());
    }
    for (const std::string& fault : r.faults) {
        std::fprintf(stderr, "%s\n", fault.c_str());
    }
    if (!r.ok) {
        std::fprintf(stderr, "quayforge: %s\n", r.error.c_str());
        return 1;
    }
    return r.faults.empty() && pictured ? 0 : 1;
}

}  // namespace bot
