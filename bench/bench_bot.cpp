// The greedy bot's day: 24 game hours of the whole game played through taps, on a real save.
#include "bot/BotRun.hpp"
#include "bot/Progress.hpp"
#include "engine/core/DateTime.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Finds the first status line that starts with the field and turns its kB into megabytes: 204800
// kB gives 200. stod skips the leading blanks and stops at the unit. The result is 0 when the file
// or the field is missing.
double ResidentMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(std::string(field).size())) / 1024.0;
        }
    }
    return 0.0;
}

// The process id in the folder's name keeps two benchmarks running at once off each other's save.
void BM_GreedyBotDay(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qf-bench-bot-" + std::to_string(getpid()));
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    bot::Progress progress;
    for (auto _ : state) {
        // Each pass starts from an empty folder, so no earlier save.db carries over.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        bot::BotSettings settings;
        settings.policy = "greedy";
        settings.seconds = 24.0 * 3600.0;
        settings.savePath = (folder / "save.db").string();
        // The same day every time: the clock's start decides when the daily rewards fall.
        settings.start = eng::DateTime{2026, 3, 2, 9, 0, 0, 0};
        progress = bot::Progress{};
        bot::RunResult run = bot::BotRun::Play(settings, progress);
        if (!run.ok || !run.faults.empty()) {
            state.SkipWithError("the bot run failed or found a fault");
            break;
        }
        // Counts 60 frames to a game second: 5,184,000 frames make 86,400 seconds, one day.
        gameSeconds += static_cast<double>(run.frames) / 60.0;
        wallSeconds += run.wallSeconds;
    }
    std::filesystem::remove_all(folder);
    state.counters["game_s_per_wall_s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    // This is the peak of the whole process, not of the loop alone.
    state.counters["peak_rss_MB"] = ResidentMegabytes("VmHWM:");
    state.counters["level"] = progress.Last().level;
    state.counters["map"] = progress.Last().map;
}

}  // namespace

// One pass is a whole day, so the count is fixed instead of left to the library.
BENCHMARK(BM_GreedyBotDay)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
