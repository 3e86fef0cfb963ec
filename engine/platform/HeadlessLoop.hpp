#pragma once
#include "engine/core/GameSummary.hpp"

#include <optional>
#include <string>

namespace eng {

class Engine;

// The game without a window: whole frames of exactly 1/60 s, one after another as fast as the
// machine runs them, so a seed and a save replay the same game.
class HeadlessLoop {
public:
    // The last game seconds of a run that are presented: longer than any particle lives.
    static constexpr double kPresentedSeconds = 3.0;

    struct Result {
        long long frames = 0;
        double gameSeconds = 0.0;
        double wallSeconds = 0.0;
        // The game asked to quit before the time was up.
        bool quitByGame = false;
        // A stop signal ended the run.
        bool stopped = false;
    };

    // Runs until `seconds` game seconds have passed (forever when unset), the game quits or a
    // stop signal arrives. The quit hooks are left to the caller. Only the last three game seconds
    // are presented (Engine::presenting), which a picture taken after the run shows.
    static Result Run(Engine& engine, std::optional<double> seconds);

    // Frames that cover `seconds`: a part frame counts as a whole one.
    static long long FramesFor(double seconds);

    // "Headless run: 60.00 game s in 0.420 wall s (142.9x), 0.910 wall s with start-up; this
    // run: 12 parts built, 2 ships launched, 1 ship sold; save: money 1250.50 (1.25K)". The
    // money is to the cent, then as the game shows it; totalWallSeconds counts from the start
    // of the process. A run whose save could not be written says so, with `unsaved` (why),
    // in place of the saved money.
    static std::string SummaryLine(const Result& result, const GameSummary& game,
                                   double totalWallSeconds, const std::string& unsaved = {});
};

}  // namespace eng
