// The quayforge page: the same game as the desktop binary, driven by the browser's animation
// frames, saving to the page's storage.
#include "app/web/WebReplay.hpp"
#include "app/web/WebStatus.hpp"
#include "bot/PlayRecorder.hpp"
#include "content/demo/DemoScenes.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/platform/web/WebAudioOutput.hpp"
#include "engine/platform/web/WebCanvas.hpp"
#include "engine/platform/web/WebClipboard.hpp"
#include "engine/platform/web/WebHttpClient.hpp"
#include "engine/platform/web/WebLoop.hpp"
#include "engine/platform/web/WebPage.hpp"
#include "engine/platform/web/WebPageStorage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/store/BrowserStorageBackend.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/cloud/CloudSync.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/SaveDump.hpp"
#include "game/core/SaveTransfer.hpp"

#include <emscripten.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The storage item that holds the save.
constexpr const char* kSaveItem = "quayforge.save";

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_failed, (const char* reason), {
    if (window.quayforgePage) {
        window.quayforgePage.failed(UTF8ToString(reason));
    }
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(double, qf_page_now, (), { return performance.now(); });
// clang-format on

// The cloud-save server the deployer named in the page, <meta name="quayforge-sync-server"
// content="https://...">, or "." for the page's own origin; the address is never taken from
// the page's link, which anyone can write.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(char*, qf_page_sync_server, (), {
    var meta = document.querySelector('meta[name="quayforge-sync-server"]');
    var value = meta ? String(meta.getAttribute("content") || "").trim() : "";
    if (value === ".") {
        value = window.location.origin;
    }
    var n = lengthBytesUTF8(value) + 1;
    var p = _malloc(n);
    stringToUTF8(value, p, n);
    return p;
});
// clang-format on

// The GPU's own name where the browser tells it (WebGL reports a generic one), as a new string
// for the caller to free; empty when hidden.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(char*, qf_page_gpu_name, (), {
    var name = "";
    try {
        var gl = document.getElementById("canvas").getContext("webgl2");
        var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        if (info) {
            name = String(gl.getParameter(info["UNMASKED_RENDERER_WEBGL"]) || "");
        }
    } catch (e) {
    }
    var bytes = lengthBytesUTF8(name) + 1;
    var out = _malloc(bytes);
    stringToUTF8(name, out, bytes);
    return out;
});
// clang-format on

// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_yard_shown, (), {
    if (window.quayforgePage) {
        window.quayforgePage.yardShown();
    }
});
// clang-format on

// The page records the session (?record): the end-recording button shows.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_recording, (), {
    if (window.quayforgePage) {
        window.quayforgePage.recordingStarted();
    }
});
// clang-format on

// The recorded session ended (the button, or the game quit): the page offers the recording.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_recording_done, (), {
    if (window.quayforgePage) {
        window.quayforgePage.recordingDone();
    }
});
// clang-format on

// False once another tab of the page took the game over before this one started.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(int, qf_page_may_start, (), {
    return !window.quayforgePage || window.quayforgePage.mayStart() ? 1 : 0;
});
// clang-format on

// The save is a newer game's: this one does not start, so as not to play over it.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_newer_save, (), {
    if (window.quayforgePage) {
        window.quayforgePage.newerSave();
    }
});
// clang-format on

// How saving goes (0 saving, 1 failing and retrying, 2 never in this run) and why, for the
// page's lasting notice.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_save_health, (int health, const char* problem), {
    if (window.quayforgePage) {
        window.quayforgePage.saveHealth(health, UTF8ToString(problem));
    }
});
// clang-format on

// The page plays recordings back (?replay) instead of the game.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_page_replay_mode, (), {
    if (window.quayforgePage) {
        window.quayforgePage.replayMode();
    }
});
// clang-format on

// Everything the page runs, alive from main to the page's end: the browser keeps calling the
// loop after main returns.
struct WebGame {
    eng::Engine engine;
    eng::SystemClock clock;
    eng::WebCanvas canvas;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::FrameRenderer> frames;
    std::unique_ptr<eng::KeyValueStore> store;
    eng::AudioMixer mixer;
    eng::WebAudioOutput audio;
    eng::WebClipboard clipboard;
    eng::WebHttpClient http;
    std::unique_ptr<eng::WebLoop> loop;
    std::string status;
    bool yardShown = false;
    int yardFrames = 0;
    // The session's recording while it is made (?record), then its text once it ended.
    std::unique_ptr<bot::PlayRecorder> recorder;
    std::string recording;
    std::string answer;
    int seenHealthChanges = -1;
    bool stopped = false;
};

// The page's one game, reached by the status query below.
std::unique_ptr<WebGame> game;

bool Start(const eng::AppOptions& options, std::string& error) {
    game = std::make_unique<WebGame>();
    WebGame& g = *game;
    eng::Engine& engine = g.engine;
    eng::AppOptions::SetCurrent(options);

    // 1. The canvas and the renderer, first: most of the wait for the first frame.
    if (!g.canvas.Create(error)) {
        return false;
    }
    g.renderer = std::make_unique<eng::Renderer>();
    eng::RendererOptions rendererOptions;
    if (char* gpu = qf_page_gpu_name()) {
        rendererOptions.deviceName = gpu;
        free(gpu);
    }
    if (!g.renderer->Init(rendererOptions, error)) {
        error = "the game could not start drawing: " + error;
        return false;
    }
    g.frames = std::make_unique<eng::FrameRenderer>(*g.renderer);
    g.canvas.SetMaxRatio(g.renderer->ScalingPays() ? 3.0f : 2.0f);
    g.canvas.Layout();

    // 2. The save, from the page's storage; a damaged one is kept aside and the player told.
    auto storage = std::make_unique<eng::WebPageStorage>();
    if (options.reset) {
        eng::BrowserStorageBackend::MoveAside(*storage, kSaveItem, "reset", engine.log);
    }
    auto backend =
        std::make_unique<eng::BrowserStorageBackend>(std::move(storage), kSaveItem, engine.log);
    if (backend->NeedsNewerGame()) {
        qf_page_newer_save();
        return true;
    }
    if (!backend->MovedAsideTo().empty()) {
        eng::WebPage::ShowMessage(
            "Your saved game could not be read. It was kept aside and a new game has started.");
    } else if (!backend->IsOpen()) {
        eng::WebPage::ShowMessage("Your saved game could not be read: progress will not be saved.");
    }
    g.store = std::make_unique<eng::KeyValueStore>(std::move(backend), engine.log);
    eng::WebPageStorage::RequestPersistence();

    // 3. Engine services.
    engine.store = g.store.get();
    engine.clock = &g.clock;
    engine.clipboard = &g.clipboard;
    engine.http = &g.http;
    if (options.seed) {
        engine.random.Seed(*options.seed);
    }
    eng::InstallInteraction(engine);
    engine.openUrl = [&engine](const std::string& url) {
        if (!eng::WebPage::OpenLink(url)) {
            engine.log.Write(
                fmt::format("Not opening link {}: only http and https addresses are opened", url));
        }
    };
    // Voices queue in the mixer at once; the browser lets sound out after the first tap.
    engine.audio = &g.mixer;

    // 4. Scenes, and the first one.
    if (options.demo) {
        content::RegisterDemoScenes(engine);
    } else {
        content::RegisterScenes(engine);
        std::string server;
        if (char* named = qf_page_sync_server()) {
            server = named;
            free(named);
        }
        qf::CloudSync::Ensure(engine, server);
    }
    engine.screen.width = g.canvas.DrawableSize().x;
    engine.screen.height = g.canvas.DrawableSize().y;
    engine.screen.pixelsPerPoint = g.canvas.PixelsPerPoint();
    // A recorded session from its first scene on, with the seed and the save it began with.
    if (!options.recordPath.empty()) {
        const uint64_t seed = options.seed.value_or(eng::Random::kDefaultSeed);
        engine.random.Seed(seed);
        g.recorder = std::make_unique<bot::PlayRecorder>(engine, *g.store, seed);
        qf_page_recording();
    }
    engine.LoadSceneNow(0);

    // 5. The loop.
    eng::WebLoop::Hooks hooks;
    hooks.draw = [&g](glm::ivec2 size) {
        g.renderer->SetWorldScale(g.renderer->ScalingPays() ? g.canvas.WorldScale() : 1.0f);
        g.frames->Draw(g.engine, size);
    };
    hooks.paused = [&g](bool paused) {
        g.audio.SetPaused(paused);
        if (g.recorder) {
            g.recorder->Paused(paused);
        }
        if (paused) {
            // The page may never run again: write now even if a failed write is waiting out
            // its retry delay.
            g.store->Flush();
        }
    };
    hooks.firstFrameShown = [&g] {
        eng::WebPage::ShowGame();
        g.engine.log.Write(
            fmt::format("First frame shown {:.1f} ms after navigation at {}x{}, antialiasing: {}",
                        qf_page_now(), g.canvas.DrawableSize().x, g.canvas.DrawableSize().y,
                        eng::Renderer::Describe(g.renderer->AntialiasingInUse(), 4)));
    };
    hooks.quit = [&g] {
        g.store->Flush();
        if (g.recorder) {
            // Ended after the quit hooks saved, as the desktop's recording ends.
            g.recorder->End();
            g.recording = g.recorder->Record().Text();
            g.recorder.reset();
            qf_page_recording_done();
        }
        // The page cannot close itself: the closing screen stays until the player leaves.
        if (g.engine.scenes.ActiveSceneIndex() != content::SceneIndex::kThankyou) {
            g.engine.scenes.LoadScene(content::SceneIndex::kThankyou);
        }
    };
    hooks.gesture = [&g] { g.audio.Start(g.mixer, g.engine.log); };
    hooks.skipped = [&g] { g.audio.Pump(); };
    hooks.frameDone = [&g] {
        g.audio.Pump();
        if (g.store->HealthChanges() != g.seenHealthChanges) {
            g.seenHealthChanges = g.store->HealthChanges();
            qf_page_save_health(static_cast<int>(g.store->GetHealth()), g.store->Problem().c_str());
        }
        const int scene = g.engine.scenes.ActiveSceneIndex();
        // A scene loads at the end of a frame and starts in the next one: the yard is on the
        // screen, with its state read, from its second frame.
        if (!g.yardShown &&
            (scene == content::SceneIndex::kYardMap0 || scene == content::SceneIndex::kYardMap1) &&
            ++g.yardFrames == 2) {
            g.yardShown = true;
            qf_page_yard_shown();
        }
    };
    g.loop = std::make_unique<eng::WebLoop>(engine, g.canvas, std::move(hooks));
    g.loop->Start();
    return true;
}

}  // namespace

extern "C" {
// The running game's figures as JSON (see WebStatus); "{}" before it started.
EMSCRIPTEN_KEEPALIVE const char* qf_web_status() {
    if (!game || !game->loop) {
        return "{}";
    }
    game->status = WebStatus::Json(game->engine, game->canvas, game->loop->DisplayedFrames(),
                                   game->loop->MostFingers(), game->loop->FrameMilliseconds());
    return game->status.c_str();
}

// Ends a recorded session as the game's own quit does (it saves; the closing screen shows) and
// gives the recording's text; "" when the page records nothing.
EMSCRIPTEN_KEEPALIVE const char* qf_web_record_end() {
    if (!game || !game->loop) {
        return "";
    }
    if (game->recorder) {
        game->loop->Quit();
    }
    return game->recording.c_str();
}

// The lines of the running game's save, as --print-save prints them (a JSON array).
EMSCRIPTEN_KEEPALIVE const char* qf_web_save_lines() {
    if (!game || !game->store) {
        return "[]";
    }
    game->answer = nlohmann::json(qf::SaveDump::Lines(*game->store)).dump();
    return game->answer.c_str();
}

// The game stops for good, saving first, as when the page is left: another tab of the page took
// it over. Nothing runs or saves after this.
EMSCRIPTEN_KEEPALIVE void qf_web_stop() {
    if (!game || !game->loop || game->stopped) {
        return;
    }
    game->stopped = true;
    game->loop->Stop();
}

// The save code of the yard as it is now ("" before the game runs), for a page that cannot save.
EMSCRIPTEN_KEEPALIVE const char* qf_web_save_code() {
    if (!game || !game->store || !game->loop) {
        return "";
    }
    if (qf::DataManager* data = qf::DataManager::Instance()) {
        data->SaveData();
    }
    if (qf::LoadingManager* loading = qf::LoadingManager::Instance()) {
        loading->SaveData();
    }
    game->answer = qf::SaveTransfer::Export(*game->store);
    return game->answer.c_str();
}

// Plays a recording's text back (?replay); the outcome as WebReplay gives it.
EMSCRIPTEN_KEEPALIVE const char* qf_web_replay(const char* recording) {
    static std::string outcome;
    outcome = WebReplay::Run(recording ? recording : "");
    return outcome.c_str();
}
}

int main() {
    // The save lives in the page's storage under its own item, not in a file: naming it keeps
    // the command line from looking for a home folder, which a page has none of (and failing,
    // which dropped every option of the address).
    std::vector<std::string> args = {"--save", kSaveItem};
    for (std::string& arg : eng::WebPage::QueryArguments()) {
        args.push_back(std::move(arg));
    }
    eng::CommandLine::Result parsed =
        eng::CommandLine::Parse(args, [](const char*) { return std::string(); });
    if (parsed.outcome != eng::CommandLine::Outcome::Run) {
        parsed = eng::CommandLine::Result{};  // a bad address option: the plain game
    }
    if (!parsed.options.replayPath.empty()) {
        // No game runs beside a replay: the game's singletons belong to one engine at a time.
        qf_page_replay_mode();
        return 0;
    }
    if (!qf_page_may_start()) {
        return 0;
    }
    std::string error;
    if (!Start(parsed.options, error)) {
        qf_page_failed(error.c_str());
        game.reset();
    }
    return 0;
}
