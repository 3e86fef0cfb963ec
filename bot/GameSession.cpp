/*
 * Runs the game one fixed frame at a time on a store that outlives each engine, while the frame
 * count drives the clock and stamps the recorded input. Launch builds an engine, Frame advances it
 * and Quit saves and destroys it; Restart joins the two with a gap in time. PlayBack has to come
 * before the first Launch, and pointer input, Apply and Frame need a running engine. The
 * process-wide AppOptions are replaced while the session lives and put back by the destructor.
 */
#include "bot/GameSession.hpp"

#include "content/ads/AdsSetup.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/platform/AppLifecycle.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/StoreBackend.hpp"

#include <fmt/format.h>

#include <cmath>

namespace bot {

GameSession::GameSession(std::string path, const OpenStore& openStore, uint64_t seedValue,
                         eng::DateTime startTime, bool skipTutorial)
    : savePath(std::move(path)), seed(seedValue), start(startTime), clock(startTime) {
    store = std::make_unique<eng::KeyValueStore>(openStore(storeLog), storeLog);
    // For as long as the session lasts.
    optionsBefore = eng::AppOptions::Current();
    eng::AppOptions options = optionsBefore;
    options.skipTutorial = skipTutorial;
    // The settings file the games read lies beside this save.
    options.savePath = savePath;
    eng::AppOptions::SetCurrent(options);
    screen = {options.width, options.height};
    record.seed = seed;
    record.skipTutorial = skipTutorial;
    record.start = start;
    record.headless = options.headless;
    record.screen = screen;
    record.save = store->Entries();
}

GameSession::~GameSession() {
    // Members are destroyed in reverse order of declaration, so the store would go before the
    // engine that points to it. Quitting here closes the engine while the store still exists.
    if (engine) {
        Quit();
    }
    eng::AppOptions::SetCurrent(optionsBefore);
}

// The time is rounded afresh from the total: one frame gives 17 ms and three give 50, where adding
// 17 per frame would give 51.
void GameSession::SyncClock() {
    // Whole milliseconds from the start, so the clock never drifts from the frame count.
    clock.SetElapsed(std::llround(ClockSeconds() * 1000.0));
}

// The seed, start time, save and tutorial choice of the recording are not taken over here; they
// have to be given to the constructor.
void GameSession::PlayBack(const InputRecord& played) {
    recording = false;
    eng::AppOptions options = eng::AppOptions::Current();
    options.headless = played.headless;
    // With these set, Launch does not read the settings of the playing machine.
    options.adSettings = played.ads;
    eng::AppOptions::SetCurrent(options);
    if (played.screen.x > 0 && played.screen.y > 0) {
        screen = played.screen;
    }
    if (played.recordedClock) {
        std::vector<int64_t> readings;
        for (const InputRecord::Event& e : played.events) {
            if (e.kind == InputRecord::Kind::Clock) {
                readings.push_back(e.ms);
            }
        }
        recordedClock = std::make_unique<RecordedClock>(std::move(readings));
        relaunchOnQuit = false;
    }
}

std::string GameSession::ClockMismatch() const {
    // Both too many and too few readings count. With 5 recorded, 3 served reports 3 against 5, and
    // 5 served plus 2 extra reports 7 against 5.
    if (!recordedClock ||
        (recordedClock->Extra() == 0 && recordedClock->Served() == recordedClock->Recorded())) {
        return {};
    }
    return fmt::format(
        "the playback went another way than the session: it read the clock {} times, the "
        "session {}",
        recordedClock->Served() + recordedClock->Extra(), recordedClock->Recorded());
}

void GameSession::Launch() {
    engine = std::make_unique<eng::Engine>();
    engine->store = store.get();
    // The engine gets plain pointers to the store and the clock, which the session owns and must
    // keep until the engine is gone. The cast gives both choices one pointer type.
    engine->clock = recordedClock ? static_cast<eng::LocalClock*>(recordedClock.get()) : &clock;
    engine->presenting = false;  // nothing is drawn
    lifecycle = std::make_unique<eng::AppLifecycle>(*engine);
    if (!eng::AppOptions::Current().adSettings) {
        // Read once for the whole session, so that every game plays with what is recorded.
        eng::AppOptions options = eng::AppOptions::Current();
        options.adSettings = content::AdsSetup::ReadSettings(engine->log);
        eng::AppOptions::SetCurrent(options);
    }
    record.ads = *eng::AppOptions::Current().adSettings;
    if (recording) {
        // The hook belongs to this engine's input, so each launch sets it again. It reads the
        // frame count when the input arrives, so input given before the first Frame is stamped 0.
        engine->input.onFeed = [this](const eng::InputFeed& feed) {
            InputRecord::Event e = InputRecord::FromFeed(feed);
            e.frame = frames;
            record.events.push_back(e);
        };
    }
    // Every start draws its own numbers, the same ones on every playback.
    engine->random.Seed(seed + static_cast<uint64_t>(launches) * 0x9E3779B97F4A7C15ull);
    engine->screen.width = screen.x;
    engine->screen.height = screen.y;
    eng::InstallInteraction(*engine);
    content::RegisterScenes(*engine);
    // The clock is set before the scene loads, so the first scene already sees the time spent
    // away.
    SyncClock();
    engine->LoadSceneNow(0);
    // Counted after seeding: the first start uses the seed itself and the second adds one step of
    // the constant, wrapping as unsigned numbers do.
    ++launches;
    if (onLaunch) {
        onLaunch();
    }
}

void GameSession::Quit() {
    if (!engine) {
        return;
    }
    // The order matters: quit hooks may still write to the store, the commit then keeps what they
    // wrote, and the lifecycle goes before the engine it refers to.
    engine->NotifyQuit();
    store->Commit();
    lifecycle.reset();
    engine.reset();
}

void GameSession::Restart(double away) {
    InputRecord::Event e;
    e.frame = frames;
    e.kind = InputRecord::Kind::Restart;
    e.away = away;
    record.events.push_back(e);
    Quit();
    // Added between quitting and launching, so the old game closes at its own time and only the
    // new one sees the gap.
    awaySeconds += away;
    Launch();
}

void GameSession::Frame() {
    engine->Frame(kFrameSeconds);
    // The count goes up after the engine has run, so the first frame plays at the start time
    // itself.
    ++frames;
    SyncClock();
    if (engine->QuitRequested()) {
        Quit();
        // This relaunch adds no Restart event and no time away. When it is switched off the engine
        // is null from here on, so callers must ask Running() before the next Frame.
        if (relaunchOnQuit) {
            Launch();
        }
    }
}

// A finger as the platform feeds it: the first one also moves and presses the mouse.
void GameSession::Down(glm::vec2 at, int finger) {
    eng::Input& input = engine->input;
    input.FingerDown(finger, at);
    if (finger == 0) {
        // The mouse moves before it presses, so the press lands at this point and not where the
        // mouse was last.
        input.MouseMove(at);
        input.MouseButton(0, true);
    }
}

void GameSession::Move(glm::vec2 to, int finger) {
    eng::Input& input = engine->input;
    input.FingerMove(finger, to);
    if (finger == 0) {
        input.MouseMove(to);
    }
}

void GameSession::Up(glm::vec2 at, int finger) {
    eng::Input& input = engine->input;
    input.FingerUp(finger, at);
    if (finger == 0) {
        input.MouseMove(at);
        input.MouseButton(0, false);
    }
}

void GameSession::Apply(const InputRecord::Event& e) {
    eng::InputFeed feed;
    if (InputRecord::ToFeed(e, feed)) {
        // Goes straight to the input and not through Down, Move or Up, which would add mouse
        // events of their own for finger 0.
        engine->input.Feed(feed);
        return;
    }
    switch (e.kind) {
        case InputRecord::Kind::Pause:
            lifecycle->Pause();
            break;
        case InputRecord::Kind::Resume:
            lifecycle->Resume();
            break;
        case InputRecord::Kind::Screen:
            engine->screen.width = e.screen.x;
            engine->screen.height = e.screen.y;
            break;
        default:
            // Restarts and the end are the playback's; the clock's readings are the clock's.
            break;
    }
}

void GameSession::EndRecord() {
    // A second call in a row adds nothing. The End event holds the number of frames run, so a
    // quiet stretch after the last input is kept too.
    if (!record.events.empty() && record.events.back().kind == InputRecord::Kind::End) {
        return;
    }
    InputRecord::Event e;
    e.frame = frames;
    e.kind = InputRecord::Kind::End;
    record.events.push_back(e);
}

}  // namespace bot
