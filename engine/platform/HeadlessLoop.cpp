#include "engine/platform/HeadlessLoop.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/StopSignal.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace eng {

namespace {
// The loop's frame length; Engine::Frame runs exactly one step of it.
constexpr double kFrameSeconds = 1.0 / 60.0;
}  // namespace

long long HeadlessLoop::FramesFor(double seconds) {
    if (!(seconds > 0.0)) {
        return 0;
    }
    // The small slack keeps 1.0 from becoming 61 frames through rounding of 60 * 1.0.
    return static_cast<long long>(std::ceil(seconds / kFrameSeconds - 1e-6));
}

HeadlessLoop::Result HeadlessLoop::Run(Engine& engine, std::optional<double> seconds) {
    Result result;
    const long long frames = seconds ? FramesFor(*seconds) : -1;
    // The wall clock is read only to report the speed of the run, never fed to the game.
    auto start = std::chrono::steady_clock::now();
    // Nothing is shown but what may be drawn after the run: only its last game seconds are
    // presented, long enough for every particle and pose in that picture to have been moved.
    const bool presentedBefore = engine.presenting;
    const long long firstPresented = frames - FramesFor(kPresentedSeconds);
    while (frames < 0 || result.frames < frames) {
        if (StopSignal::Requested()) {
            result.stopped = true;
            break;
        }
        engine.presenting = frames >= 0 && result.frames >= firstPresented;
        engine.Frame(kFrameSeconds);
        ++result.frames;
        if (engine.QuitRequested()) {
            result.quitByGame = true;
            break;
        }
    }
    engine.presenting = presentedBefore;
    result.gameSeconds = static_cast<double>(result.frames) * kFrameSeconds;
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

namespace {
std::string Count(long long n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}
}  // namespace

std::string HeadlessLoop::SummaryLine(const Result& result, const GameSummary& game,
                                      double totalWallSeconds, const std::string& unsaved) {
    double ratio = result.wallSeconds > 0.0 ? result.gameSeconds / result.wallSeconds : 0.0;
    // Without its text the money was never read: the run ended before a yard had loaded.
    std::string money = game.moneyText.empty()
                            ? std::string("not read (no yard loaded)")
                            : fmt::format("{:.2f} ({})", game.money, game.moneyText);
    if (!unsaved.empty()) {
        money = fmt::format("{} NOT WRITTEN ({})", money, unsaved);
    }
    return fmt::format(
        "Headless run: {:.2f} game s in {:.3f} wall s ({:.1f}x), {:.3f} wall s with start-up; "
        "this run: {}, {}, {}; save: money {}",
        result.gameSeconds, result.wallSeconds, ratio, totalWallSeconds,
        Count(game.partsBuilt, "part built", "parts built"),
        Count(game.shipsLaunched, "ship launched", "ships launched"),
        Count(game.shipsSold, "ship sold", "ships sold"), money);
}

}  // namespace eng
