#pragma once
#include "app/GameDrawing.hpp"
#include "bot/PlayRecorder.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Clipboard.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SystemClock.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/DesktopHttpClient.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/SdlAudioOutput.hpp"
#include "engine/platform/SdlClipboard.hpp"
#include "engine/scene/Object.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace qf {
class CloudSync;
}  // namespace qf

namespace app {

// One game played from the command line, in a window or headless, on a save already locked for
// it: the steps from the first surface to the last commit, each a method, in the order Play
// calls them. The members are declared in the order the steps make them, so they go in reverse.
class GameRun {
public:
    // `sinceStart` gives the milliseconds since the process began (the start-up figures).
    GameRun(const eng::AppOptions& options, std::function<double()> sinceStart);

    // Plays the game to its end and returns the process's exit code.
    int Play();

private:
    // The window, or an offscreen surface when a headless run ends in a screenshot, and then the
    // renderer: most of the wait for the first frame, so they come before anything that can wait.
    void OpenSurface();
    void StartRenderer();
    // The save: moved aside first on --reset (kept, never deleted), then opened; the backend
    // creates the save's folder.
    void OpenStore();
    // The engine's clock, random numbers, screen, picking and the tools asked for.
    void StartEngineServices();
    // Links, the clipboard and sound: the desktop's in a window, the run's own when headless.
    void ChoosePlatformServices();
    // A person's own session recorded from its first scene on (the bot's record themselves).
    void StartRecorder();
    // The scenes, and the first one.
    void LoadFirstScene();
    void RunHeadless();
    void RunInWindow();
    // The quit hooks, which save, the final commit and the recording; false when the save or
    // the recording could not be written.
    bool Finish();
    // The upload the quit started, waited for a few seconds at most: the save on disk never
    // depends on it, the server's copy does.
    void WaitForCloudUpload();
    void PrintSummary();

    const eng::AppOptions& options;
    std::function<double()> sinceStart;
    // Why the last commit did not reach the save; empty once it did.
    std::string unsaved;
    bool draws = false;

    eng::Engine engine;
    std::unique_ptr<GameDrawing> drawing;
    double surfaceReady = 0.0;
    double rendererReady = 0.0;
    std::unique_ptr<eng::KeyValueStore> store;
    eng::SystemClock clock;
    eng::SdlClipboard desktopClipboard;
    eng::MemoryClipboard headlessClipboard;
    eng::DesktopHttpClient http;
    eng::WeakRef<qf::CloudSync> cloud;
    eng::AudioMixer mixer;
    eng::SdlAudioOutput audio;
    std::unique_ptr<bot::PlayRecorder> recorder;
    double sceneReady = 0.0;
    std::optional<eng::HeadlessLoop::Result> headlessRun;
    eng::GameSummary figures;
};

}  // namespace app
