#include "bot/GameSession.hpp"

#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"

#include <cmath>

namespace bot {

GameSession::GameSession(std::string path, uint64_t seedValue, eng::DateTime startTime,
                         bool skipTutorial)
    : savePath(std::move(path)), seed(seedValue), start(startTime), clock(startTime) {
    store = std::make_unique<eng::KeyValueStore>(
        std::make_unique<eng::SqliteBackend>(savePath, storeLog), storeLog);
    // For as long as the session lasts.
    optionsBefore = eng::AppOptions::Current();
    eng::AppOptions options = optionsBefore;
    options.skipTutorial = skipTutorial;
    eng::AppOptions::SetCurrent(options);
    record.seed = seed;
    record.skipTutorial = skipTutorial;
    record.start = start;
    record.save = store->Entries();
}

GameSession::~GameSession() {
    if (engine) {
        Quit();
    }
    eng::AppOptions::SetCurrent(optionsBefore);
}

void GameSession::SyncClock() {
    // Whole milliseconds from the start, so the clock never drifts from the frame count.
    const double ms = std::llround(ClockSeconds() * 1000.0);
    clock.Set(start.AddSeconds(ms / 1000.0));
}

void GameSession::Launch() {
    engine = std::make_unique<eng::Engine>();
    engine->store = store.get();
    engine->clock = &clock;
    // Every start draws its own numbers, the same ones on every playback.
    engine->random.Seed(seed + static_cast<uint64_t>(launches) * 0x9E3779B97F4A7C15ull);
    const eng::AppOptions& options = eng::AppOptions::Current();
    engine->screen.width = options.width;
    engine->screen.height = options.height;
    eng::InstallInteraction(*engine);
    content::RegisterScenes(*engine);
    SyncClock();
    engine->LoadSceneNow(0);
    ++launches;
    if (onLaunch) {
        onLaunch();
    }
}

void GameSession::Quit() {
    if (!engine) {
        return;
    }
    engine->NotifyQuit();
    store->Commit();
    engine.reset();
}

void GameSession::Restart(double away) {
    InputRecord::Event e;
    e.frame = frames;
    e.kind = InputRecord::Kind::Restart;
    e.away = away;
    record.events.push_back(e);
    Quit();
    awaySeconds += away;
    Launch();
}

void GameSession::Frame() {
    engine->Frame(kFrameSeconds);
    ++frames;
    SyncClock();
    if (engine->QuitRequested()) {
        Quit();
        Launch();
    }
}

void GameSession::Push(InputRecord::Kind kind, glm::vec2 at, int finger) {
    InputRecord::Event e;
    e.frame = frames;
    e.kind = kind;
    e.finger = finger;
    e.position = at;
    record.events.push_back(e);
    Apply(e);
}

void GameSession::Down(glm::vec2 at, int finger) {
    Push(InputRecord::Kind::Down, at, finger);
}

void GameSession::Move(glm::vec2 to, int finger) {
    Push(InputRecord::Kind::Move, to, finger);
}

void GameSession::Up(glm::vec2 at, int finger) {
    Push(InputRecord::Kind::Up, at, finger);
}

void GameSession::Apply(const InputRecord::Event& e) {
    eng::Input& input = engine->input;
    switch (e.kind) {
        case InputRecord::Kind::Down:
            input.FingerDown(e.finger, e.position);
            if (e.finger == 0) {
                input.MouseMove(e.position);
                input.MouseButton(0, true);
            }
            break;
        case InputRecord::Kind::Move:
            input.FingerMove(e.finger, e.position);
            if (e.finger == 0) {
                input.MouseMove(e.position);
            }
            break;
        case InputRecord::Kind::Up:
            input.FingerUp(e.finger, e.position);
            if (e.finger == 0) {
                input.MouseMove(e.position);
                input.MouseButton(0, false);
            }
            break;
        case InputRecord::Kind::Restart:
        case InputRecord::Kind::End:
            break;
    }
}

void GameSession::EndRecord() {
    if (!record.events.empty() && record.events.back().kind == InputRecord::Kind::End) {
        return;
    }
    InputRecord::Event e;
    e.frame = frames;
    e.kind = InputRecord::Kind::End;
    record.events.push_back(e);
}

}  // namespace bot
