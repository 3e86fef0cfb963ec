#include "bot/BotRun.hpp"
#include "bot/Controls.hpp"
#include "bot/InputRecord.hpp"
#include "bot/PlayRecorder.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/platform/AppLifecycle.hpp"
#include "engine/platform/SdlEventTranslator.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/SaveDump.hpp"
#include "game/lesson/TutorialManager.hpp"
#include "tests/scenario/bot/BotSessionFixture.hpp"

#include <SDL.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <functional>

namespace bot::test {

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::vector<std::string> SaveLines(const std::string& path) {
    eng::Log log;
    log.Capture(false, false);
    eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(path, log), log);
    return qf::SaveDump::Lines(store);
}

// The desktop game as the binary plays it, with a person at the mouse and on the glass: SDL's
// events go through the platform's translator into the engine, the frames are as long as the
// machine makes them, and the clock runs on its own (here a clock moved by the test).
class PersonAtTheDesktop {
public:
    PersonAtTheDesktop(const std::string& savePath, uint64_t seed)
        : store(std::make_unique<eng::SqliteBackend>(savePath, log), log) {
        log.Capture(false, false);
        engine.log.Capture(false, false);
        engine.store = &store;
        engine.clock = &clock;
        engine.screen.width = kWidth;
        engine.screen.height = kHeight;
        engine.random.Seed(seed);
        eng::InstallInteraction(engine);
        recorder = std::make_unique<PlayRecorder>(engine, store, seed);
        engine.pointerHandlers.push_back([this](eng::Engine& e) {
            screens.push_back({e.screen.width, e.screen.height});
        });
        content::RegisterScenes(engine);
        engine.LoadSceneNow(0);
        translator.SetSizes({kWidth, kHeight}, {kWidth, kHeight});
    }

    // One displayed frame of `real` seconds (one, several or no steps).
    void Frame(double real) {
        clock.Advance(real);
        engine.Frame(real);
    }
    // Frames of uneven length until `ready` or the time is up.
    bool RunUntil(const std::function<bool()>& ready, double seconds) {
        for (double t = 0.0; t < seconds; t += frameLengths[frame % 3]) {
            if (ready && ready()) {
                return true;
            }
            Frame(frameLengths[frame++ % 3]);
        }
        return ready && ready();
    }

    void Translate(const SDL_Event& e) {
        switch (translator.Translate(e)) {
            case eng::SdlEventTranslator::Signal::Pause:
                lifecycle.Pause();
                translator.Forget();
                recorder->Paused(true);
                break;
            case eng::SdlEventTranslator::Signal::Resume:
                if (lifecycle.Resume()) {
                    recorder->Paused(false);
                }
                break;
            default:
                break;
        }
    }
    // A click: the window's pixels count from the top left.
    void Click(glm::vec2 at) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN}) {
            Translate(Mouse(type, at));
        }
        Frame(1.0 / 60.0);
        Translate(Mouse(SDL_MOUSEBUTTONUP, at));
        Frame(1.0 / 60.0);
    }
    // A tap of one finger: SDL gives the glass's point as a share of the window.
    void Tap(glm::vec2 at) {
        Translate(Finger(SDL_FINGERDOWN, at));
        Frame(1.0 / 60.0);
        Translate(Finger(SDL_FINGERUP, at));
        Frame(1.0 / 60.0);
    }
    // The window resized: the drawable and the translator's sizes change between two frames.
    void Resize(int width, int height) {
        engine.screen.width = width;
        engine.screen.height = height;
        translator.SetSizes({width, height}, {width, height});
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Translate(e);
    }
    // The window closed: the quit hooks save, the store commits, the recording is written.
    void Close(const std::string& recordPath) {
        engine.NotifyQuit();
        store.Flush();
        std::string error;
        ASSERT_TRUE(recorder->Finish(recordPath, error)) << error;
    }

    eng::Engine& Engine() { return engine; }
    eng::FixedClock& Clock() { return clock; }
    // The screen size each step saw, in order.
    std::vector<glm::ivec2> screens;

private:
    SDL_Event Mouse(Uint32 type, glm::vec2 at) const {
        SDL_Event e{};
        e.type = type;
        const float height = static_cast<float>(engine.screen.height);
        const int x = static_cast<int>(std::lround(at.x - 0.5f));
        const int y = static_cast<int>(std::lround(height - at.y - 0.5f));
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    SDL_Event Finger(Uint32 type, glm::vec2 at) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 41;
        e.tfinger.x = at.x / static_cast<float>(engine.screen.width);
        e.tfinger.y = 1.0f - at.y / static_cast<float>(engine.screen.height);
        return e;
    }

    // The store goes before the engine, as in the binary.
    eng::Log log;
    eng::FixedClock clock{eng::DateTime{2026, 5, 1, 20, 15, 0, 0}};
    eng::Engine engine;
    eng::KeyValueStore store;
    std::unique_ptr<PlayRecorder> recorder;
    eng::SdlEventTranslator translator{engine.input};
    eng::AppLifecycle lifecycle{engine};
    // A machine that keeps up, then one that drops a frame, then a stall of three steps.
    const double frameLengths[3] = {1.0 / 60.0, 1.0 / 30.0, 0.05};
    long long frame = 0;
};

// The lesson's panel button, once a player could press it.
std::optional<glm::vec2> LessonButton(const eng::Engine& engine, size_t panel) {
    const qf::TutorialManager* tutorial = qf::TutorialManager::Instance();
    if (!tutorial || tutorial->listPanelTutorial.size() <= panel) {
        return std::nullopt;
    }
    return Controls::ButtonPoint(engine, Controls::FindButton(tutorial->listPanelTutorial[panel],
                                                              "Button", Controls::Look::Shown));
}

class PlayRecordTest : public BotSessionFixture {};

// A person's own session, recorded as the binary records it (--record without a bot), plays
// back to the same save: the clicks and taps, the uneven frames, a resized window, a pause with
// time away (the offline income) and the clock's readings all come back in order.
TEST_F(PlayRecordTest, APersonsRecordedSessionReplaysToTheSameSave) {
    const std::string recordPath = PathFor("own.rec");
    long long frames = 0;
    std::vector<glm::ivec2> screens;
    {
        PersonAtTheDesktop person(savePath, 11);
        eng::Engine& engine = person.Engine();
        ASSERT_TRUE(person.RunUntil([&] { return LessonButton(engine, 0).has_value(); }, 30.0));
        person.Click(*LessonButton(engine, 0));
        ASSERT_TRUE(person.RunUntil([&] { return LessonButton(engine, 1).has_value(); }, 90.0));
        person.RunUntil({}, 2.0);
        const glm::vec2 before = *LessonButton(engine, 1);
        // A taller window, one step with no input, then a tap where the new layout put the
        // lesson's button, far from where it was: a playback that resized even one step late
        // would tap beside it, and the lesson would not go on.
        person.Resize(kWidth, 1600);
        person.Frame(1.0 / 60.0);
        const std::optional<glm::vec2> after = LessonButton(engine, 1);
        ASSERT_TRUE(after.has_value());
        ASSERT_GT(glm::distance(before, *after), 150.0f);
        person.Tap(*after);
        person.RunUntil({}, 20.0);
        person.Window(SDL_WINDOWEVENT_MINIMIZED);
        person.Clock().Advance(900.0);
        person.Window(SDL_WINDOWEVENT_RESTORED);
        person.RunUntil({}, 20.0);
        person.Close(recordPath);
        frames = engine.time.frameCount;
        screens = person.screens;
    }
    const std::vector<std::string> original = SaveLines(savePath);
    // The lesson went on from both taps.
    eng::Log log;
    log.Capture(false, false);
    {
        eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(savePath, log), log);
        EXPECT_EQ(store.GetInt("tutorialStep"), 1);
        EXPECT_EQ(store.GetInt("numStep1"), 1);
    }

    InputRecord record;
    std::string error;
    ASSERT_TRUE(InputRecord::Read(recordPath, record, error)) << error;
    EXPECT_TRUE(record.recordedClock);
    int pauses = 0;
    int clockReadings = 0;
    int resizes = 0;
    for (const InputRecord::Event& e : record.events) {
        pauses += e.kind == InputRecord::Kind::Pause ? 1 : 0;
        clockReadings += e.kind == InputRecord::Kind::Clock ? 1 : 0;
        resizes += e.kind == InputRecord::Kind::Screen ? 1 : 0;
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resizes, 1);
    EXPECT_GT(clockReadings, 2);

    const std::string replayed = PathFor("replayed.db");
    // Each step of the playback saw the screen the session's step saw: a resize a step late
    // or early shows here even where no tap depends on it.
    std::vector<glm::ivec2> replayedScreens;
    RunResult replay = BotRun::Replay(recordPath, replayed, {}, [&](GameSession& session) {
        const eng::Engine& game = session.Engine();
        replayedScreens.push_back({game.screen.width, game.screen.height});
    });
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.frames, frames);
    ASSERT_EQ(screens.size(), static_cast<size_t>(frames));
    EXPECT_TRUE(replayedScreens == screens) << "the screen changed at another step";
    ASSERT_GT(original.size(), 50u);
    EXPECT_EQ(SaveLines(replayed), original);
}

}  // namespace

}  // namespace bot::test
