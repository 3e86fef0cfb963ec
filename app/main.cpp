// The quayforge binary: the desktop game, the headless runner and the save printer.
#include "bot/BotCommand.hpp"
#include "content/demo/DemoScenes.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/DesktopLoop.hpp"
#include "engine/platform/DriverLeakScope.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/Screenshot.hpp"
#include "engine/platform/SdlAudioOutput.hpp"
#include "engine/platform/StopSignal.hpp"
#include "engine/platform/SummaryProvider.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/render/RenderSurface.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "game/core/SaveDump.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kExitUsage = 2;

// When main began: the start of the "first frame" figure.
std::chrono::steady_clock::time_point processStart;

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     processStart)
        .count();
}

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
    eng::StopSignal::Install();
    if (!options.botPolicy.empty() || !options.replayPath.empty()) {
        return bot::RunFromCommandLine(options, [] { return eng::StopSignal::Requested(); });
    }

    // 1. The window, or an offscreen surface when a headless run is to end in a screenshot, and
    //    then the renderer: most of the wait for the first frame, so they come before anything
    //    that can wait.
    std::unique_ptr<eng::RenderSurface> surface;
    const bool draws = !options.headless || !options.screenshotPath.empty();
    if (draws) {
        eng::SurfaceOptions surfaceOptions;
        surfaceOptions.width = options.width;
        surfaceOptions.height = options.height;
        surfaceOptions.headless = options.headless;
        surfaceOptions.visible = !options.headless;
        std::string error;
        eng::DriverLeakScope driverStart;
        surface = eng::RenderSurface::Create(surfaceOptions, error);
        if (!surface) {
            throw std::runtime_error(
                options.headless ? fmt::format("cannot draw offscreen: {}", error)
                                 : fmt::format("cannot open a window: {} (without a display, "
                                               "run with --headless)",
                                               error));
        }
    }
    const double surfaceReady = MillisecondsSinceStart();

    // 2. The renderer, only with a surface: it needs a current GL context for its whole life.
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::FrameRenderer> frames;
    if (draws) {
        renderer = std::make_unique<eng::Renderer>();
        std::string error;
        eng::DriverLeakScope driverStart;
        if (!renderer->Init(eng::RendererOptions{}, error)) {
            throw std::runtime_error("cannot start the renderer: " + error);
        }
        frames = std::make_unique<eng::FrameRenderer>(*renderer);
    }
    const double rendererReady = MillisecondsSinceStart();

    // 3. The store: moved aside first on --reset (kept, never deleted), then opened; the
    //    backend creates the save's folder.
    if (options.reset) {
        eng::SqliteBackend::MoveAside(options.savePath, "reset", engine.log);
    }
    eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(options.savePath, engine.log),
                             engine.log);

    // 4. Engine services.
    eng::SystemClock clock;
    engine.store = &store;
    engine.clock = &clock;
    if (options.seed) {
        engine.random.Seed(*options.seed);
    }
    engine.screen.width = options.width;
    engine.screen.height = options.height;
    eng::InstallInteraction(engine);

    // Links open in the browser from a window; a headless run only logs them (the default).
    if (!options.headless) {
        engine.openUrl = [&engine](const std::string& url) {
            eng::UrlOpener::Open(url, engine.log);
        };
    }

    // 5. Sound, in a window only: a headless run outpaces any device. The mixer takes voices at
    //    once; the device, whose opening can take a tenth of a second, opens when the first
    //    frame has been shown.
    eng::AudioMixer mixer;
    eng::SdlAudioOutput audio;
    if (options.headless) {
        engine.log.Write("No sound: headless run");
    } else {
        engine.audio = &mixer;
    }

    // 6. Scenes, and the first one.
    if (options.demo) {
        content::RegisterDemoScenes(engine);
    } else {
        content::RegisterScenes(engine);
    }
    engine.LoadSceneNow(0);
    const double sceneReady = MillisecondsSinceStart();

    // 7. The loop.
    std::string summaryLine;
    if (options.headless) {
        eng::HeadlessLoop::Result result = eng::HeadlessLoop::Run(engine, options.seconds);
        summaryLine = eng::HeadlessLoop::SummaryLine(result, eng::SummaryProvider::Collect(engine));
    } else {
        eng::DesktopLoop::Hooks hooks;
        bool firstDraw = true;
        hooks.draw = [&](glm::ivec2 size) {
            if (firstDraw) {
                eng::DriverLeakScope driverFirstFrame;
                frames->Draw(engine, size);
                firstDraw = false;
            } else {
                frames->Draw(engine, size);
            }
        };
        hooks.paused = [&](bool paused) { audio.SetPaused(paused); };
        hooks.firstFrameShown = [&] {
            const double shownAt = MillisecondsSinceStart();
            engine.log.Write(fmt::format(
                "First frame shown {:.1f} ms after start (window {:.1f} ms, renderer {:.1f} ms, "
                "store and first scene {:.1f} ms, first frame {:.1f} ms)",
                shownAt, surfaceReady, rendererReady - surfaceReady, sceneReady - rendererReady,
                shownAt - sceneReady));
            if (!audio.Open(mixer, engine.log)) {
                engine.audio = nullptr;
            }
        };
        eng::DesktopLoop::Result shown =
            eng::DesktopLoop(engine, *surface, std::move(hooks)).Run(options.seconds);
        if (shown.displayedFrames > 0) {
            glm::ivec2 size = surface->DrawableSize();
            engine.log.Write(fmt::format("Showed {} frames at {}x{}, {:.2f} ms a frame",
                                         shown.displayedFrames, size.x, size.y,
                                         1000.0 * shown.busySeconds / shown.displayedFrames));
        }
    }

    // 8. The last frame as a screenshot.
    int exitCode = 0;
    if (!options.screenshotPath.empty()) {
        std::string error;
        glm::ivec2 size{options.width, options.height};
        eng::DriverLeakScope driverDraw;
        if (eng::Screenshot::Write(engine, *frames, size, options.screenshotPath, error)) {
            engine.log.Write(fmt::format("Screenshot {} written, {:.1f} ms after start",
                                         options.screenshotPath, MillisecondsSinceStart()));
        } else {
            engine.log.Write(
                fmt::format("Screenshot {} not written: {}", options.screenshotPath, error));
            exitCode = 1;
        }
    }

    // 9. Quit hooks, which save, and the final commit.
    engine.NotifyQuit();
    store.Flush();
    audio.Close();
    engine.audio = nullptr;  // the mixer goes before the engine
    if (!summaryLine.empty()) {
        std::printf("%s\n", summaryLine.c_str());
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    processStart = std::chrono::steady_clock::now();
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
