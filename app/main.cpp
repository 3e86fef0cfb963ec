// The quayforge binary: the desktop game, the headless runner and the save printer.
#include "bot/BotCommand.hpp"
#include "bot/PlayRecorder.hpp"
#include "content/demo/DemoScenes.hpp"
#include "content/scenes/AssetPath.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/platform/AssetLocator.hpp"
#include "engine/platform/Clipboard.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/DesktopLoop.hpp"
#include "engine/platform/DisplayCheck.hpp"
#include "engine/platform/DriverLeakScope.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/PopupOpener.hpp"
#include "engine/platform/SaveLock.hpp"
#include "engine/platform/SaveTrace.hpp"
#include "engine/platform/SdlClipboard.hpp"
#include "engine/platform/Screenshot.hpp"
#include "engine/platform/SdlAudioOutput.hpp"
#include "engine/platform/StopSignal.hpp"
#include "engine/platform/SummaryProvider.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/render/RenderSurface.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "game/core/SaveDump.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SaveTransfer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Run and main return 0 for success and 1 for anything thrown or for a screenshot or recording
// that was not written; 2 is for a command line that does not parse.
constexpr int kExitUsage = 2;
constexpr int kExitNoSave = 3;
// Wider than a damaged file: also returned for an unreadable save, for single values that cannot
// be read, for an import code that does not decode and for a snapshot that cannot be restored.
constexpr int kExitDamaged = 4;

// When main began: the start of the "first frame" figure.
std::chrono::steady_clock::time_point processStart;

// Uses the steady clock, so a change of the system's time cannot bend the figures. Meaningful only
// after main has set processStart.
double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     processStart)
        .count();
}

// Prints the save without starting the game and without changing anything on disk. A missing,
// damaged or unreadable save is said so on stderr, with a non-zero exit.
int PrintSave(const std::string& path) {
    // The one read gives the verdict, the entries, the keys of bad rows and the problem's text; no
    // SaveLock is taken here.
    const eng::SqliteBackend::ReadOnlyResult read = eng::SqliteBackend::ReadOnly(path);
    switch (read.result) {
        case eng::SqliteBackend::ReadResult::Ok:
            break;
        case eng::SqliteBackend::ReadResult::Missing:
            std::fprintf(stderr, "quayforge: no save at %s\n", path.c_str());
            return kExitNoSave;
        case eng::SqliteBackend::ReadResult::Damaged:
            std::fprintf(stderr,
                         "quayforge: the save %s is damaged (%s); it was left as it is. The game "
                         "moves it aside when it next starts on it\n",
                         path.c_str(), read.problem.c_str());
            return kExitDamaged;
        case eng::SqliteBackend::ReadResult::Unreadable:
            std::fprintf(stderr, "quayforge: cannot read the save: %s\n", read.problem.c_str());
            return kExitDamaged;
    }
    // The store needs a log; this local one is declared first so that it outlives the store.
    eng::Log quiet;
    quiet.Capture(false, false);
    // The entries are handed to a memory backend, so SaveDump can use the ordinary store interface
    // while anything written through it stays off the disk.
    eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(read.entries), quiet);
    for (const std::string& line : qf::SaveDump::Lines(store)) {
        std::printf("%s\n", line.c_str());
    }
    // Bad rows do not stop the printing: with two of them, the dump still goes to stdout, two
    // messages go to stderr and the exit code is 4.
    for (const std::string& key : read.badRows) {
        std::fprintf(stderr, "quayforge: the stored value of '%s' cannot be read\n", key.c_str());
    }
    return read.badRows.empty() ? 0 : kExitDamaged;
}

// Runs a tool that only prints on the save, read without changing anything; a missing or
// unreadable save is told on stderr and its exit code returned instead.
int WithSaveForTool(const std::string& path,
                    const std::function<int(const eng::KeyValueStore&)>& tool) {
    const eng::SqliteBackend::ReadOnlyResult read = eng::SqliteBackend::ReadOnly(path);
    if (read.result == eng::SqliteBackend::ReadResult::Missing) {
        std::fprintf(stderr, "quayforge: no save at %s\n", path.c_str());
        return kExitNoSave;
    }
    // Damaged and unreadable saves are told alike here; only a missing one has its own exit code.
    if (read.result != eng::SqliteBackend::ReadResult::Ok) {
        std::fprintf(stderr, "quayforge: cannot read the save %s: %s\n", path.c_str(),
                     read.problem.c_str());
        return kExitDamaged;
    }
    eng::Log quiet;
    quiet.Capture(false, false);
    const eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(read.entries), quiet);
    // The tool's return value becomes the exit code. The store lives only for this call, so the
    // tool must not keep a reference to it.
    return tool(store);
}

// The save opened for a tool that changes it: locked against a running game, and writable.
std::unique_ptr<eng::KeyValueStore> OpenSaveForTool(const std::string& path, eng::Log& log,
                                                    std::unique_ptr<eng::SaveLock>& lock) {
    std::string error;
    // The lock goes back through the reference and belongs to the caller. It must outlive the
    // returned store, so callers declare it before the store.
    lock = eng::SaveLock::Acquire(path, error);
    if (!lock) {
        throw std::runtime_error(error);
    }
    // Opened only once the lock is held, because this backend can write, unlike the ReadOnly path
    // above.
    auto backend = std::make_unique<eng::SqliteBackend>(path, log);
    // Stricter than playing, which turns away only Mode::Refused: a tool that changes the save is
    // no use without write access.
    if (backend->GetMode() != eng::SqliteBackend::Mode::ReadWrite) {
        throw std::runtime_error(
            fmt::format("cannot change the save {}: {}", path, backend->Problem()));
    }
    return std::make_unique<eng::KeyValueStore>(std::move(backend), log);
}

// On success stdout carries just the code and a newline, so it can be redirected into a file that
// ImportSave reads back.
int ExportSave(const std::string& path) {
    return WithSaveForTool(path, [](const eng::KeyValueStore& store) {
        std::printf("%s\n", qf::SaveTransfer::Export(store).c_str());
        return 0;
    });
}

int ImportSave(const std::string& path, const std::string& codeOrFile, eng::Log& log) {
    std::string code = codeOrFile;
    // With an error_code the test answers false instead of throwing, so a long code that is no
    // valid file name is simply taken as the code itself.
    if (std::error_code ec; std::filesystem::is_regular_file(codeOrFile, ec)) {
        std::ifstream in(codeOrFile);
        // Only the first line is read, without its newline, which matches the single line
        // ExportSave prints.
        std::getline(in, code);
    }
    // Decoded before the save is locked or opened, so a mistyped code leaves the save untouched.
    const qf::SaveTransfer::Decoded checked = qf::SaveTransfer::Decode(code);
    if (!checked.ok) {
        std::fprintf(stderr, "quayforge: nothing imported: %s\n", checked.error.c_str());
        return kExitDamaged;
    }
    std::unique_ptr<eng::SaveLock> lock;
    std::unique_ptr<eng::KeyValueStore> store = OpenSaveForTool(path, log, lock);
    eng::SystemClock clock;
    // Import takes the code's text again; the decoded copy serves for the verdict and for the key
    // count in the message below.
    qf::SaveTransfer::Import(*store, code, clock.Now().ToIsoString());
    // Success is reported only after the flush went through; a failure is thrown, which main turns
    // into a message and exit code 1.
    if (!store->Flush()) {
        throw std::runtime_error(
            fmt::format("the import could not be written: {}", store->Problem()));
    }
    std::printf(
        "Imported the save code (%zu keys) into %s; the save it replaced is snapshot 1 "
        "(--restore-snapshot 1 brings it back)\n",
        checked.entries.size(), path.c_str());
    return 0;
}

int RestoreSnapshot(const std::string& path, int number, eng::Log& log) {
    // Number 0 means list the snapshots, which goes through the read-only path and needs no lock;
    // other numbers go on to restore.
    if (number == 0) {
        return WithSaveForTool(path, [&path](const eng::KeyValueStore& store) {
            const std::vector<qf::SaveSnapshots::Info> list = qf::SaveSnapshots::List(store);
            // An empty list is not an error: the hint is printed, the loop below does nothing and
            // the exit code is 0.
            if (list.empty()) {
                std::printf("No snapshots in %s yet: one is kept every ten minutes of play\n",
                            path.c_str());
            }
            for (const qf::SaveSnapshots::Info& info : list) {
                std::printf("%d  %s  money %s%s\n", info.number, info.when.c_str(),
                            fmt::format("{}", info.money).c_str(),
                            info.sound ? "" : "  (damaged)");
            }
            return 0;
        });
    }
    std::unique_ptr<eng::SaveLock> lock;
    std::unique_ptr<eng::KeyValueStore> store = OpenSaveForTool(path, log, lock);
    std::string error;
    // On failure the function returns before its own Flush, with the reason that Restore put in
    // error.
    if (!qf::SaveSnapshots::Restore(*store, number, error)) {
        std::fprintf(stderr, "quayforge: nothing restored: %s\n", error.c_str());
        return kExitDamaged;
    }
    if (!store->Flush()) {
        throw std::runtime_error(
            fmt::format("the restored save could not be written: {}", store->Problem()));
    }
    std::printf("Restored snapshot %d into %s\n", number, path.c_str());
    return 0;
}

// Goes from the tools that end at once, through the checks and the lock, to the bot or the game
// proper. Locals are destroyed in reverse order, so the order of declaration matters: the engine
// comes first because later objects hold references to it or its log.
int Run(const eng::AppOptions& options) {
    eng::AppOptions::SetCurrent(options);
    eng::Engine engine;
    // The tools come before the asset search, the window and the play lock, so they work without
    // data files or a display. If several are asked for, the first in this order wins and the rest
    // are ignored.
    if (options.printSave) {
        return PrintSave(options.savePath);
    }
    if (options.exportSave) {
        return ExportSave(options.savePath);
    }
    if (!options.importSave.empty()) {
        return ImportSave(options.savePath, options.importSave, engine.log);
    }
    // A flag apart from the number, since 0 is itself a valid request: the list.
    if (options.restoreSnapshot) {
        return RestoreSnapshot(options.savePath, options.restoreNumber, engine.log);
    }
    // Installed only after the tools have returned; the bot run below polls it through Requested.
    eng::StopSignal::Install();
    // The data files, found from where the binary is, so it runs from anywhere.
    std::vector<std::string> looked;
    // Looks for one known file to recognise the data folder; an empty result means not found, and
    // looked then names the folders for the message.
    const std::string assets = eng::AssetLocator::Find("economy/ecotable.json", looked);
    if (assets.empty()) {
        std::string where;
        for (const std::string& folder : looked) {
            where += (where.empty() ? "" : ", ") + folder;
        }
        throw std::runtime_error(fmt::format(
            "cannot find the game's data files (looked in {}); set QUAYFORGE_ASSETS to their "
            "folder",
            where));
    }
    // Must come before the first AssetPath::Of, which the renderer's font folder uses below.
    content::AssetPath::SetRoot(assets);
    // A path that does not exist yet gives false here rather than an exception, so a new save
    // passes.
    if (std::error_code ec; std::filesystem::is_directory(options.savePath, ec)) {
        throw std::runtime_error(fmt::format(
            "cannot play on this save: {} is a folder, not a save file; pass another --save",
            options.savePath));
    }
    // One game per save, taken before anything else touches it.
    std::string lockError;
    // Held until Run ends. Declared before the store, it is released after the store is destroyed,
    // and it covers the move aside on --reset too.
    std::unique_ptr<eng::SaveLock> lock = eng::SaveLock::Acquire(options.savePath, lockError);
    if (!lock) {
        throw std::runtime_error(lockError);
    }
    // A bot policy or a replay takes over here and returns, still under the lock; none of the
    // window, store or service setup below happens for it.
    if (!options.botPolicy.empty() || !options.replayPath.empty()) {
        // Stays empty unless saves are traced. The bot's run does not use this function's engine,
        // so the trace is installed through the callback on the one it passes in.
        std::function<void(eng::Engine&)> onGame;
        if (options.traceSaves) {
            onGame = [](eng::Engine& game) { eng::SaveTrace::Install(game); };
        }
        return bot::RunFromCommandLine(options, [] { return eng::StopSignal::Requested(); },
                                       onGame);
    }
    if (!options.headless) {
        // An empty string means nothing stands in the way; otherwise it is the reason shown to the
        // player, given before a window is tried.
        if (std::string why = eng::DisplayCheck::BeforeWindow(); !why.empty()) {
            throw std::runtime_error(why);
        }
    }

    // 1. The window, or an offscreen surface when a headless run is to end in a screenshot, and
    //    then the renderer: most of the wait for the first frame, so they come before anything
    //    that can wait.
    std::unique_ptr<eng::RenderSurface> surface;
    // True for a window and for a headless run with a screenshot. A headless run without one
    // leaves surface, renderer and frames null, so later code must not touch them in that case.
    const bool draws = !options.headless || !options.screenshotPath.empty();
    if (draws) {
        eng::SurfaceOptions surfaceOptions;
        surfaceOptions.width = options.width;
        surfaceOptions.height = options.height;
        surfaceOptions.headless = options.headless;
        surfaceOptions.visible = !options.headless;
        std::string error;
        // Lives to the end of the block, so it spans both the creation and the check after it.
        eng::DriverLeakScope driverStart;
        surface = eng::RenderSurface::Create(surfaceOptions, error);
        if (!surface) {
            throw std::runtime_error(
                options.headless ? fmt::format("cannot draw offscreen: {}", error)
                                 : fmt::format("cannot open a window: {} (without a display, "
                                               "run with --headless)",
                                               error));
        }
        if (!options.headless) {
            if (std::string why = eng::DisplayCheck::AfterWindow(); !why.empty()) {
                throw std::runtime_error(why);
            }
        }
    }
    const double surfaceReady = MillisecondsSinceStart();

    // 2. The renderer, only with a surface: it needs a current GL context for its whole life.
    std::unique_ptr<eng::Renderer> renderer;
    // Holds a reference to the renderer, so it is declared after it and destroyed before it; both
    // go before the surface declared above.
    std::unique_ptr<eng::FrameRenderer> frames;
    if (draws) {
        renderer = std::make_unique<eng::Renderer>();
        std::string error;
        eng::DriverLeakScope driverStart;
        eng::RendererOptions rendererOptions;
        rendererOptions.fontDir = content::AssetPath::Of("fonts");
        // Init has to succeed before FrameRenderer is given the renderer; on failure the exception
        // unwinds and destroys the surface as well.
        if (!renderer->Init(rendererOptions, error)) {
            throw std::runtime_error("cannot start the renderer: " + error);
        }
        frames = std::make_unique<eng::FrameRenderer>(*renderer);
    }
    const double rendererReady = MillisecondsSinceStart();

    // 3. The store: moved aside first on --reset (kept, never deleted), then opened; the
    //    backend creates the save's folder.
    if (options.reset) {
        // Must run before the backend opens the same path, so that the open below starts a new
        // save instead of loading the old one.
        eng::SqliteBackend::MoveAside(options.savePath, "reset", engine.log);
    }
    auto backend = std::make_unique<eng::SqliteBackend>(options.savePath, engine.log);
    // Only a refusal stops play; other modes that are not ReadWrite are let through. Problem() is
    // read here because the backend is moved into the store next.
    if (backend->GetMode() == eng::SqliteBackend::Mode::Refused) {
        throw std::runtime_error(
            fmt::format("cannot play on this save: {}; pass another --save", backend->Problem()));
    }
    eng::KeyValueStore store(std::move(backend), engine.log);

    // 4. Engine services.
    eng::SystemClock clock;
    // The engine gets plain pointers to locals of Run, which it does not own. They are destroyed
    // before the engine, so nothing in its teardown may use them.
    engine.store = &store;
    engine.clock = &clock;
    if (options.seed) {
        engine.random.Seed(*options.seed);
    }
    engine.screen.width = options.width;
    engine.screen.height = options.height;
    eng::InstallInteraction(engine);
    // The trace for a game played here; the bot's games get theirs through onGame above.
    if (options.traceSaves) {
        eng::SaveTrace::Install(engine);
    }
    if (!options.popup.empty()) {
        // Opens the popup shortly before the run ends, and never at a negative time: if the lead
        // were 2 seconds, a 10 second run would open it at 8 and a 1 second run at 0.
        eng::PopupOpener::Install(engine, options.popup,
                                  std::max(0.0, *options.seconds - eng::PopupOpener::kLeadSeconds));
    }

    // Links open in the browser from a window; a headless run only logs them (the default).
    // The clipboard is the desktop's in a window, and the run's own in a headless one.
    eng::SdlClipboard desktopClipboard;
    eng::MemoryClipboard headlessClipboard;
    // The default is set first and replaced below when there is a window.
    engine.clipboard = &headlessClipboard;
    if (!options.headless) {
        engine.openUrl = [&engine](const std::string& url) {
            eng::UrlOpener::Open(url, engine.log);
        };
        engine.clipboard = &desktopClipboard;
    }

    // 5. Sound, in a window only: a headless run outpaces any device. The mixer takes voices at
    //    once; the device, whose opening can take a tenth of a second, opens when the first
    //    frame has been shown.
    eng::AudioMixer mixer;
    eng::SdlAudioOutput audio;
    if (options.headless) {
        engine.log.Write("Headless run: no sound device opened");
    } else {
        // Voices started by the first scene have somewhere to go before the device is open.
        engine.audio = &mixer;
    }

    // A person's own session recorded from its first scene on (the bot's record themselves).
    std::unique_ptr<bot::PlayRecorder> recorder;
    // Has to come before the first scene loads, or what that scene draws at random and writes to
    // the store would be missing from the recording.
    if (!options.recordPath.empty()) {
        const uint64_t seed = options.seed.value_or(eng::Random::kDefaultSeed);
        // Seeded again even when --seed was given, so the generator stands exactly at the start of
        // the seed written to the recording. Without --seed both use kDefaultSeed.
        engine.random.Seed(seed);
        recorder = std::make_unique<bot::PlayRecorder>(engine, store, seed);
    }

    // 6. Scenes, and the first one.
    if (options.demo) {
        content::RegisterDemoScenes(engine);
    } else {
        content::RegisterScenes(engine);
    }
    // Both sets of scenes start at index 0. The scene loads at once, so the services set above
    // must be in place by now.
    engine.LoadSceneNow(0);
    const double sceneReady = MillisecondsSinceStart();

    // 7. The loop.
    std::optional<eng::HeadlessLoop::Result> headlessRun;
    eng::GameSummary figures;
    if (options.headless) {
        headlessRun = eng::HeadlessLoop::Run(engine, options.seconds);
        // Taken before the quit hooks run, so the summary shows the state play ended in.
        figures = eng::SummaryProvider::Collect(engine);
    } else {
        // The hooks capture locals by reference, which holds because the loop runs and ends within
        // this block.
        eng::DesktopLoop::Hooks hooks;
        bool firstDraw = true;
        hooks.draw = [&](glm::ivec2 size) {
            // Only the first draw runs inside a DriverLeakScope; later frames go without.
            if (firstDraw) {
                eng::DriverLeakScope driverFirstFrame;
                frames->Draw(engine, size);
                firstDraw = false;
            } else {
                frames->Draw(engine, size);
            }
        };
        hooks.paused = [&](bool paused) {
            audio.SetPaused(paused);
            if (recorder) {
                recorder->Paused(paused);
            }
        };
        hooks.firstFrameShown = [&] {
            const double shownAt = MillisecondsSinceStart();
            // The four parts add up to the total: with marks at 80, 200, 260 and 300 ms they read
            // 80, 120, 60 and 40.
            engine.log.Write(fmt::format(
                "First frame shown {:.1f} ms after start (window {:.1f} ms, renderer {:.1f} ms, "
                "store and first scene {:.1f} ms, first frame {:.1f} ms)",
                shownAt, surfaceReady, rendererReady - surfaceReady, sceneReady - rendererReady,
                shownAt - sceneReady));
            // Without a device nothing would take voices out of the mixer, so the engine is cut
            // off from it and the game goes on silent.
            if (!audio.Open(mixer, engine.log)) {
                engine.audio = nullptr;
            }
        };
        eng::DesktopLoop::Result shown =
            eng::DesktopLoop(engine, *surface, std::move(hooks)).Run(options.seconds);
        // Guards the division below. 1.2 busy seconds over 600 frames print as 2.00 ms a frame.
        if (shown.displayedFrames > 0) {
            glm::ivec2 size = surface->DrawableSize();
            engine.log.Write(fmt::format("Showed {} frames at {}x{}, {:.2f} ms a frame",
                                         shown.displayedFrames, size.x, size.y,
                                         1000.0 * shown.busySeconds / shown.displayedFrames));
        }
    }

    // 8. The last frame as a screenshot.
    int exitCode = 0;
    // A screenshot path makes draws true, so frames is set here even when headless. Drawn before
    // the quit hooks, at the size asked for rather than the window's present one.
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
            // Noted and carried on with: the save below must still be written.
            exitCode = 1;
        }
    }

    // 9. Quit hooks, which save, and the final commit.
    engine.NotifyQuit();
    // After NotifyQuit, so that what the hooks stored is committed too.
    store.Flush();
    if (recorder) {
        std::string error;
        // Finished after the quit hooks, so the session recorded includes what they did.
        if (recorder->Finish(options.recordPath, error)) {
            engine.log.Write(fmt::format("Recorded {} frames to {}", engine.time.frameCount,
                                         options.recordPath));
        } else {
            engine.log.Write(fmt::format("The recording was not written: {}", error));
            exitCode = 1;
        }
    }
    // Runs in a headless run too, where the device was never opened. The device stops before the
    // engine lets go of the mixer it plays from.
    audio.Close();
    engine.audio = nullptr;  // the mixer goes before the engine
    if (headlessRun) {
        // Timed once everything is done, the screenshot and the save included.
        const std::string line = eng::HeadlessLoop::SummaryLine(
            *headlessRun, figures, MillisecondsSinceStart() / 1000.0);
        std::printf("%s\n", line.c_str());
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // Must stay the first statement: every startup figure counts from here.
    processStart = std::chrono::steady_clock::now();
    eng::CommandLine::Result parsed = eng::CommandLine::Parse(argc, argv);
    // Help that was asked for goes to stdout with exit code 0; a mistake goes to stderr with 2.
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
        // Catching here makes the stack unwind, so the save lock, store and window are released by
        // their destructors before the message is printed.
        return Run(parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quayforge: %s\n", e.what());
        return 1;
    }
}
