/*
 * Takes one game from its first surface to its exit code. Play runs the steps in a fixed order:
 * what draws, then the save, the engine's services, the recorder and the first scene, then the
 * headless or the window loop, and at last the quit. The engine is lent plain pointers to members
 * of this object, so each must be in place before the first scene loads. Steps that cannot go on
 * throw to the caller, while failures after the loop only turn the exit code to 1, so that one of
 * them does not keep the others from being tried.
 */
#include "app/GameRun.hpp"

#include "content/demo/DemoScenes.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/SummaryProvider.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/platform/DesktopLoop.hpp"
#include "engine/platform/DriverLeakScope.hpp"
#include "engine/platform/SaveTrace.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "game/cloud/CloudSync.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace app {

namespace {
// How long the sound takes to die away when the window closes.
constexpr float kQuitFadeSeconds = 0.4f;
}  // namespace

// `draws` is false only for a headless run without a screenshot path; `drawing` then stays null,
// and the steps that touch it are skipped. The options are kept by reference, so the caller's must
// outlive this object.
GameRun::GameRun(const eng::AppOptions& runOptions, std::function<double()> millisecondsSinceStart)
    : options(runOptions),
      sinceStart(std::move(millisecondsSinceStart)),
      draws(!runOptions.headless || !runOptions.screenshotPath.empty()) {}

int GameRun::Play() {
    OpenSurface();
    surfaceReady = sinceStart();
    StartRenderer();
    rendererReady = sinceStart();
    OpenStore();
    StartEngineServices();
    ChoosePlatformServices();
    StartRecorder();
    LoadFirstScene();
    sceneReady = sinceStart();
    if (options.headless) {
        RunHeadless();
    } else {
        RunInWindow();
    }
    int exitCode = 0;
    // Taken before Finish, so the picture shows the game as the loop left it, not after the quit
    // hooks. A path makes `draws` true, so `drawing` exists here. A failed picture does not return
    // early: the save still has to be written.
    if (!options.screenshotPath.empty() && !drawing->WriteScreenshot(engine, sinceStart())) {
        exitCode = 1;
    }
    if (!Finish()) {
        exitCode = 1;
    }
    PrintSummary();
    return exitCode;
}

void GameRun::OpenSurface() {
    if (draws) {
        drawing = std::make_unique<GameDrawing>(options);
    }
}

void GameRun::StartRenderer() {
    if (draws) {
        drawing->StartRenderer();
    }
}

void GameRun::OpenStore() {
    // Before the backend opens the path, so that it finds no old save there.
    if (options.reset) {
        eng::SqliteBackend::MoveAside(options.savePath, "reset", engine.log);
    }
    auto backend = std::make_unique<eng::SqliteBackend>(options.savePath, engine.log);
    // Only a refused save ends the run here. With any other mode play goes on, and the flush in
    // Finish tells whether it was kept.
    if (backend->GetMode() == eng::SqliteBackend::Mode::Refused) {
        throw std::runtime_error(
            fmt::format("cannot play on this save: {}; pass another --save", backend->Problem()));
    }
    store = std::make_unique<eng::KeyValueStore>(std::move(backend), engine.log);
}

void GameRun::StartEngineServices() {
    engine.store = store.get();
    engine.clock = &clock;
    if (options.seed) {
        engine.random.Seed(*options.seed);
    }
    engine.screen.width = options.width;
    engine.screen.height = options.height;
    eng::InstallInteraction(engine);
    if (options.traceSaves) {
        eng::SaveTrace::Install(engine);
    }
}

void GameRun::ChoosePlatformServices() {
    // Links open in the browser from a window; a headless run only logs them (the default).
    engine.clipboard = &headlessClipboard;
    if (!options.headless) {
        engine.openUrl = [this](const std::string& url) { eng::UrlOpener::Open(url, engine.log); };
        engine.clipboard = &desktopClipboard;
    }
    // Sound in a window only: a headless run outpaces any device. The mixer takes voices at
    // once; the device, whose opening can take a tenth of a second, opens when the first frame
    // has been shown.
    if (options.headless) {
        engine.log.Write("Headless run: no sound device opened");
    } else {
        engine.audio = &mixer;
    }
    engine.http = &http;
}

void GameRun::StartRecorder() {
    if (options.recordPath.empty()) {
        return;
    }
    // The seed is settled before the first scene can draw a number, and the recorder is given the
    // same one. With seed 7 the generator is seeded with 7 a second time, which rewinds it; with
    // none, the default is set outright, so the recording names the seed that was really used.
    const uint64_t seed = options.seed.value_or(eng::Random::kDefaultSeed);
    engine.random.Seed(seed);
    recorder = std::make_unique<bot::PlayRecorder>(engine, *store, seed);
}

void GameRun::LoadFirstScene() {
    if (options.demo) {
        content::RegisterDemoScenes(engine);
    } else {
        content::RegisterScenes(engine);
        // Cloud saves only where a server is named: the option, else the environment.
        std::string server = options.syncServer;
        if (server.empty()) {
            const char* fromEnvironment = std::getenv("QF_SYNC_SERVER");
            // getenv gives null for an unset variable, which a std::string cannot be built from.
            // An empty server skips the address check below but is still passed to Ensure.
            server = fromEnvironment ? fromEnvironment : "";
        }
        if (!server.empty() && !qf::CloudSync::AcceptableServer(server)) {
            throw std::runtime_error(
                "the cloud-save server must be an https address (or http to this machine)");
        }
        cloud = eng::WeakRef<qf::CloudSync>(qf::CloudSync::Ensure(engine, server));
    }
    // Last of the set-up: the scene starts with the store, clock, services and recorder already in
    // place.
    engine.LoadSceneNow(0);
}

void GameRun::RunHeadless() {
    // A filled `headlessRun` is also what tells PrintSummary to print. The figures are collected
    // now, before the quit hooks run.
    headlessRun = eng::HeadlessLoop::Run(engine, options.seconds);
    figures = eng::SummaryProvider::Collect(engine);
}

void GameRun::RunInWindow() {
    // The hooks capture locals by reference, which holds because the loop is a temporary that runs
    // and ends inside this method.
    eng::DesktopLoop::Hooks hooks;
    bool firstDraw = true;
    hooks.draw = [&](glm::ivec2 size) {
        if (firstDraw) {
            eng::DriverLeakScope driverFirstFrame;
            drawing->Frames().Draw(engine, size);
            firstDraw = false;
        } else {
            drawing->Frames().Draw(engine, size);
        }
    };
    hooks.paused = [&](bool paused) {
        audio.SetPaused(paused);
        if (recorder) {
            recorder->Paused(paused);
        }
    };
    hooks.firstFrameShown = [&] {
        const double shownAt = sinceStart();
        // Each part is the gap between two marks, so the parts add up to the total. With marks at
        // 120, 300, 450 and 500 ms the line gives window 120, renderer 180, store and scene 150,
        // first frame 50.
        engine.log.Write(fmt::format(
            "First frame shown {:.1f} ms after start (window {:.1f} ms, renderer {:.1f} ms, "
            "store and first scene {:.1f} ms, first frame {:.1f} ms)",
            shownAt, surfaceReady, rendererReady - surfaceReady, sceneReady - rendererReady,
            shownAt - sceneReady));
        // Without a device the mixer is taken back from the engine, and the game plays on
        // silently.
        if (!audio.Open(mixer, engine.log)) {
            engine.audio = nullptr;
        }
    };
    eng::DesktopLoop::Result shown =
        eng::DesktopLoop(engine, drawing->Surface(), std::move(hooks)).Run(options.seconds);
    // Guards the division below: a loop may end before it showed a frame. 3 busy seconds over 600
    // frames give 5.00 ms.
    if (shown.displayedFrames > 0) {
        glm::ivec2 size = drawing->Surface().DrawableSize();
        engine.log.Write(fmt::format("Showed {} frames at {}x{}, {:.2f} ms a frame",
                                     shown.displayedFrames, size.x, size.y,
                                     1000.0 * shown.busySeconds / shown.displayedFrames));
    }
}

// The order matters: the quit hooks put the last state in the store, the wait may add what the
// server answers, and only then does the flush write both. A failed flush does not skip the
// recording.
bool GameRun::Finish() {
    bool whole = true;
    engine.NotifyQuit();
    WaitForCloudUpload();
    if (!store->Flush()) {
        // The summary is given this text too, and empty means saved, so a failure without a stated
        // problem needs words of its own.
        unsaved = store->Problem().empty() ? "the save cannot be written" : store->Problem();
        std::fprintf(stderr, "quayforge: this run's play was not saved: %s\n", unsaved.c_str());
        whole = false;
    }
    if (recorder) {
        std::string error;
        if (recorder->Finish(options.recordPath, error)) {
            std::printf("Recorded %lld frames to %s\n",
                        static_cast<long long>(engine.time.frameCount), options.recordPath.c_str());
        } else {
            std::fprintf(stderr, "quayforge: the recording was not written: %s\n", error.c_str());
            whole = false;
        }
    }
    audio.FadeOutAndClose(kQuitFadeSeconds);
    engine.audio = nullptr;  // the mixer goes before the engine
    return whole;
}

void GameRun::WaitForCloudUpload() {
    constexpr double kLongestWait = 3.0;
    // Null in a demo run, which never sets `cloud`.
    qf::CloudSync* sync = cloud.Get();
    if (!sync || !sync->UploadBeforeQuit()) {
        return;
    }
    engine.log.Write("Cloud save: waiting at most 3 s for the server before quitting");
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kLongestWait);
    // Each answer is delivered as a frame delivers it: the revision it brings goes into the
    // save with the rest, and an upload held back for it goes out then.
    while (sync->UploadBeforeQuit()) {
        // Worked out afresh on each pass, so that several answers share one limit: if the first
        // takes 1.2 s, the next may take 1.8 s at most. The steady clock keeps a change of the
        // system time out of it.
        const double left =
            std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0.0 || !http.Drain(left)) {
            engine.log.Write(
                "Cloud save: the server did not answer before quitting; the save "
                "goes up at the next start");
            return;
        }
        http.Deliver();
    }
}

void GameRun::PrintSummary() {
    if (!headlessRun) {
        return;
    }
    // Timed once everything is done, the screenshot and the save included.
    const std::string line =
        eng::HeadlessLoop::SummaryLine(*headlessRun, figures, sinceStart() / 1000.0, unsaved);
    std::printf("%s\n", line.c_str());
}

}  // namespace app
