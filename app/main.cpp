// The quayforge binary: the desktop game, the headless runner and the save printer.
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/StopSignal.hpp"
#include "engine/platform/SummaryProvider.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "game/core/SaveDump.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

namespace {

constexpr int kExitUsage = 2;

// Prints the save without starting the game; a missing save prints nothing.
int PrintSave(const std::string& path, eng::Log& log) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::fprintf(stderr, "quayforge: no save at %s\n", path.c_str());
        return 0;
    }
    eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(path, log), log);
    for (const std::string& line : qf::SaveDump::Lines(store)) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

int Run(const eng::AppOptions& options) {
    eng::AppOptions::SetCurrent(options);
    eng::Engine engine;
    if (options.printSave) {
        return PrintSave(options.savePath, engine.log);
    }
    if (!options.headless) {
        std::fprintf(stderr, "quayforge: this build has no window yet; run with --headless\n");
        return 1;
    }
    eng::StopSignal::Install();

    // 1. The store: moved aside first on --reset (kept, never deleted), then opened.
    if (options.reset) {
        eng::SqliteBackend::MoveAside(options.savePath, "reset", engine.log);
    }
    eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(options.savePath, engine.log),
                             engine.log);

    // 2. Engine services.
    eng::SystemClock clock;
    engine.store = &store;
    engine.clock = &clock;
    if (options.seed) {
        engine.random.Seed(*options.seed);
    }
    eng::InstallInteraction(engine);

    // 3. Scenes, and the first one.
    content::RegisterScenes(engine);
    engine.LoadSceneNow(0);

    // 4. The loop.
    eng::HeadlessLoop::Result result = eng::HeadlessLoop::Run(engine, options.seconds);

    // 5. Quit hooks, which save, and the final commit.
    engine.NotifyQuit();
    store.Commit();

    eng::GameSummary figures = eng::SummaryProvider::Collect(engine);
    std::printf("%s\n", eng::HeadlessLoop::SummaryLine(result, figures).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::CommandLine::Result parsed = eng::CommandLine::Parse(argc, argv);
    switch (parsed.outcome) {
        case eng::CommandLine::Outcome::Help:
            std::fputs(eng::CommandLine::Usage().c_str(), stdout);
            return 0;
        case eng::CommandLine::Outcome::Error:
            std::fprintf(stderr, "quayforge: %s\nTry 'quayforge --help'.\n", parsed.error.c_str());
            return kExitUsage;
        case eng::CommandLine::Outcome::Run:
            break;
    }
    try {
        return Run(parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quayforge: %s\n", e.what());
        return 1;
    }
}
