// The desktop platform: command line, SDL event translation, pause handling, the headless loop
// and silent sound. None of it needs a window.
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SummaryProvider.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppLifecycle.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/SdlAudioOutput.hpp"
#include "engine/platform/SdlEventTranslator.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using eng::CommandLine;

CommandLine::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const char* name) {
        auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

// Parses with a fixed HOME, so the default save path comes out the same on every machine. The
// arguments are the options alone, without a program name in front.
CommandLine::Result Parse(std::vector<std::string> args) {
    return CommandLine::Parse(args, Env({{"HOME", "/home/ann"}}));
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // Mixes "--name value" with "--name=value" in one command line. The seed is 2^64 - 1, the
    // largest uint64_t, so a parser that went through a signed or floating type would lose it.
    auto r = Parse({"--save", "/tmp/a.db", "--reset", "--skip-tutorial", "--headless",
                    "--seconds=2.5", "--screenshot", "shot.png", "--size=720x1280", "--seed",
                    "18446744073709551615", "--demo", "--log"});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    const eng::AppOptions& o = r.options;
    EXPECT_EQ(o.savePath, "/tmp/a.db");
    EXPECT_TRUE(o.reset);
    EXPECT_TRUE(o.skipTutorial);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.seed, std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(o.printSave);
    EXPECT_TRUE(o.demo);
    EXPECT_TRUE(o.logToTerminal);
    // The same flag read from an empty command line shows that logging to the terminal is off
    // unless asked for.
    EXPECT_FALSE(Parse({}).options.logToTerminal);
}

TEST(CommandLine, ReadsTheScreenshotFraming) {
    // The value after "=" starts with a minus sign and must still be read as a number. A single
    // --tap with "40,41.5" makes two gestures, one for each time.
    auto r = Parse({"--map", "1", "--look-at=-12.5,30", "--tap", "40,41.5"});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    const eng::AppOptions& o = r.options;
    EXPECT_EQ(o.map, 1);
    ASSERT_TRUE(o.lookAt.has_value());
    EXPECT_FLOAT_EQ(o.lookAt->x, -12.5f);
    EXPECT_FLOAT_EQ(o.lookAt->z, 30.0f);
    // Zero stands for "no size given". It cannot be typed by the user, since "1,2,0" is refused in
    // the table of bad input below, so the two cases never mix.
    EXPECT_FLOAT_EQ(o.lookAt->size, 0.0f);
    ASSERT_EQ(o.gestures.size(), 2u);
    EXPECT_EQ(o.gestures[0].seconds, 40.0);
    EXPECT_EQ(o.gestures[1].seconds, 41.5);
    EXPECT_FALSE(o.gestures[1].atPoint);
    EXPECT_FLOAT_EQ(Parse({"--look-at", "1,2,9"}).options.lookAt->size, 9.0f);

    // Taps at points, drags and the back key, adding up over repeated options.
    using Kind = eng::AppOptions::Gesture::Kind;
    // After "@" the next two numbers are the point, and a further number starts a new time. So
    // "30@270,480,31" gives a tap at (270, 480) at 30 s and a tap without a point at 31 s. With
    // one drag, two back presses and the last tap this makes six gestures, kept in command line
    // order across the different options.
    auto g = Parse({"--tap", "30@270,480,31", "--drag=32@10,900,500,100", "--back", "33,34",
                    "--tap", "35@0,0"})
                 .options.gestures;
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0].kind, Kind::Tap);
    EXPECT_TRUE(g[0].atPoint);
    EXPECT_FLOAT_EQ(g[0].x, 270.0f);
    EXPECT_FLOAT_EQ(g[0].y, 480.0f);
    EXPECT_FALSE(g[1].atPoint);
    EXPECT_EQ(g[1].seconds, 31.0);
    EXPECT_EQ(g[2].kind, Kind::Drag);
    EXPECT_FLOAT_EQ(g[2].toX, 500.0f);
    EXPECT_FLOAT_EQ(g[2].toY, 100.0f);
    EXPECT_EQ(g[3].kind, Kind::Back);
    EXPECT_EQ(g[4].seconds, 34.0);
    EXPECT_EQ(g[5].seconds, 35.0);
}

TEST(CommandLine, ReadsTheBotsOptionsAndRunsItHeadless) {
    auto r = Parse({"--bot", "greedy", "--record=run.rec", "--csv", "run.csv", "--bot-wait", "0.5",
                    "--bot-restart=0", "--bot-away", "60", "--bot-start", "2026-03-02T09:30:00"});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run) << r.error;
    const eng::AppOptions& o = r.options;
    EXPECT_EQ(o.botPolicy, "greedy");
    EXPECT_EQ(o.recordPath, "run.rec");
    EXPECT_EQ(o.csvPath, "run.csv");
    EXPECT_EQ(o.botWait, 0.5);
    EXPECT_EQ(o.botRestart, 0.0);
    EXPECT_EQ(o.botAway, 60.0);
    ASSERT_TRUE(o.botStart.has_value());
    // The start time is given without a fraction, and the ISO form always writes milliseconds,
    // hence the added ".000".
    EXPECT_EQ(o.botStart->ToIsoString(), "2026-03-02T09:30:00.000");
    // No --headless was passed: choosing a bot turns it on by itself.
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(Parse({"--replay", "run.rec"}).options.replayPath, "run.rec");
}

TEST(CommandLine, DefaultsToAPortraitWindowAndTheUserDataFolder) {
    auto r = Parse({});
    ASSERT_EQ(r.outcome, CommandLine::Outcome::Run);
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_FALSE(r.options.headless);
    // The run length and the seed are optional values, so "not given" stays distinct from every
    // number. A length of 0 is not a way to say "no limit": --seconds 0 is an error.
    EXPECT_FALSE(r.options.seconds.has_value());
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_EQ(r.options.savePath, "/home/ann/.local/share/quayforge/save.db");
}

TEST(CommandLine, DefaultSavePathFollowsXdgDataHomeWhenAbsolute) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME. A relative one is ignored and the path falls back
    // to HOME, as if it were unset. With neither variable there is no place to save, and the
    // result is an empty path.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}}, "/data/quayforge/save.db"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/quayforge/save.db"},
        {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/quayforge/save.db"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLine::DefaultSavePath(Env(c.env)), c.expected);
    }
    // The empty default path turns into a parse error when no --save is given, and the message has
    // to point the user at that option.
    auto r = CommandLine::Parse({}, Env({}));
    EXPECT_EQ(r.outcome, CommandLine::Outcome::Error);
    EXPECT_NE(r.error.find("--save"), std::string::npos);
}

TEST(CommandLine, RejectsBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Each row pairs a command line with text its error must contain. Several rows sit just past a
    // limit: 31536001 is one second more than 365 days (365 * 86400 = 31536000), 1.1e10 seconds is
    // about 349 years against a limit of 300, and the seed of twenty nines is above 2^64 - 1.
    // Others are well formed but clash, such as --record with --demo, or need a partner, such as
    // --csv without --bot.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--save"}, "--save"},
        {{"--save="}, "--save"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "abc"}, "abc"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "-3"}, "-3"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "1e999"}, "1e999"},
        {{"--seconds", "2s"}, "2s"},
        {{"--size", "540"}, "540"},
        {{"--size", "0x960"}, "0x960"},
        {{"--size", "540x"}, "540x"},
        {{"--size", "-5x10"}, "-5x10"},
        {{"--size", "99999x10"}, "99999x10"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", " 7"}, " 7"},
        {{"--seed", "99999999999999999999"}, "99999999999999999999"},
        {{"--headless=yes"}, "--headless"},
        {{"--log=no"}, "--log"},
        {{"--print-save", "--reset"}, "--reset"},
        {{"--bot"}, "--bot"},
        {{"--bot", "greedy", "--replay", "a.rec"}, "--replay"},
        {{"--csv", "a.csv"}, "--bot"},
        {{"--record", "a.rec", "--replay", "b.rec"}, "--replay"},
        {{"--record", "a.rec", "--demo"}, "--demo"},
        {{"--record", "a.rec", "--map", "1"}, "--map"},
        {{"--bot", "idle", "--bot-wait", "-1"}, "-1"},
        {{"--bot", "idle", "--bot-away", "1e30"}, "1e30"},
        {{"--bot", "idle", "--bot-away", "31536001"}, "a year"},
        {{"--bot", "idle", "--bot-restart", "1e30"}, "1e30"},
        {{"--bot", "idle", "--seconds", "1e19"}, "1e19"},
        {{"--seconds", "1.1e10"}, "300 years"},
        {{"--bot", "idle", "--bot-start", "2026-02-30T09:00:00"}, "2026-02-30"},
        {{"--bot", "idle", "--bot-start", "tomorrow"}, "tomorrow"},
        {{"--bot-start", "2026-03-02T09:00:00"}, "--bot"},
        {{"--replay", "a.rec", "--screenshot", "a.png"}, "--screenshot"},
        {{"--map", "2"}, "2"},
        {{"--look-at", "3"}, "3"},
        {{"--look-at", "1,2,0"}, "1,2,0"},
        {{"--look-at", "1,,2"}, "1,,2"},
        {{"--tap", "4,-1"}, "4,-1"},
        {{"--bot", "idle", "--tap", "5"}, "--tap"},
        {{"--tap", "5@100"}, "5@100"},
        {{"--tap", "5@-1,3"}, "5@-1,3"},
        {{"--tap", "5@541,10"}, "outside the 540x960 screen"},
        {{"--drag", "5@1,2,3"}, "5@1,2,3"},
        {{"--drag", "5"}, "S@X,Y,X2,Y2"},
        {{"--drag", "5@1,2,3,961"}, "outside"},
        {{"--back", "5@1,2"}, "5@1,2"},
        {{"--back", "-1"}, "-1"},
        {{"--record", "a.rec", "--back", "3"}, "--back"},
    };
    for (const Case& c : cases) {
        // Each row is parsed on its own with the default 540x960 screen, which is why x = 541 and
        // y = 961 count as outside.
        auto r = Parse(c.args);
        EXPECT_EQ(r.outcome, CommandLine::Outcome::Error) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(CommandLine, HelpWinsOverEverythingAfterIt) {
    // The unknown --bogus would be an error by itself, but it comes after --help and so does not
    // change the outcome.
    EXPECT_EQ(Parse({"--headless", "--help", "--bogus"}).outcome, CommandLine::Outcome::Help);
    EXPECT_EQ(Parse({"-h"}).outcome, CommandLine::Outcome::Help);
    EXPECT_NE(CommandLine::Usage().find("--print-save"), std::string::npos);
}

// SDL events built by hand, as SDL would deliver them for a 540x960 window drawn at 2x.
class SdlEvents : public ::testing::Test {
protected:
    // The window size comes first and the drawable size second. Their ratio of 2 is what turns
    // SDL's window coordinates into the pixels the tests expect.
    SdlEvents() { translator.SetSizes({540, 960}, {1080, 1920}); }

    // SDL_Event is a union, so only the member that belongs to the type is filled in: motion for a
    // move, button for a press or release. Passing SDL_TOUCH_MOUSEID as which marks the event as
    // one that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // Finger coordinates are fractions of the window from 0 to 1, counted from the top left,
    // unlike the whole window units of the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // A repeat other than 0 marks the events the system sends while a key is held down.
    static SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }

    // Declared before the translator, because members are built in this order and the translator
    // is constructed from it.
    eng::Input input;
    eng::SdlEventTranslator translator{input};
};

TEST_F(SdlEvents, MouseIsFingerZeroInDrawablePixelsFromTheBottomLeft) {
    // The expected position is the middle of the clicked window unit, scaled by 2 and flipped
    // upwards: x = (100 + 0.5) * 2 = 201 and y = 1920 - (200 + 0.5) * 2 = 1519.
    translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    // Translated events are read back only after BeginFrame, which starts the frame they belong
    // to. Each step of this test therefore translates first, begins a frame and then checks.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(201.0f, 1519.0f));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(201.0f, 1519.0f));

    translator.Translate(Mouse(SDL_MOUSEMOTION, 110, 200));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Moved);
    // Ten window units to the right are 20 drawable pixels. The half unit offset cancels out in a
    // difference.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20.0f, 0.0f));

    translator.Translate(Mouse(SDL_MOUSEBUTTONUP, 110, 200));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // A released finger is still listed for one frame with the phase Ended, so that game code can
    // see the release. It takes this second BeginFrame to drop it.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    // Hovering moves the pointer without a finger.
    translator.Translate(Mouse(SDL_MOUSEMOTION, 0, 0));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), glm::vec2(1.0f, 1919.0f));
}

TEST_F(SdlEvents, RealTouchesAreFingersAndSdlsMouseCopiesOfThemAreIgnored) {
    translator.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
    // This copy is at the same place as the finger, since 0.25 * 540 = 135 and 0.75 * 960 = 720.
    // Were it taken for a real mouse press, the same touch would reach the input twice.
    translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID));
    translator.Translate(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // Fractions scale straight to the drawable without a half unit: x = 0.25 * 1080 = 270 and y =
    // (1 - 0.75) * 1920 = 480. SDL's own ids, 9001 and 42, become the small ids 0 and 1 in order
    // of arrival.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(270.0f, 480.0f));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(540.0f, 960.0f));
    // The first finger is also the mouse, as on a phone.
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(270.0f, 480.0f));

    translator.Translate(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
    translator.Translate(Mouse(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    // The finger that stays down keeps id 1 and is not renumbered when finger 0 leaves, so code
    // that follows a finger by its id does not lose it.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);

    // A new finger takes the lowest free id, and the second finger is not the mouse.
    translator.Translate(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    input.BeginFrame();
    EXPECT_EQ(translator.ActiveTouchCount(), 2);
    // The new finger has id 0, yet it does not press the mouse button: it came down while another
    // finger was still held.
    EXPECT_FALSE(input.GetMouseButton(0));
    // Looks for id 0 in the whole list, so the test does not depend on the order of the touches.
    bool sawZero = false;
    for (const eng::Touch& t : input.Touches()) {
        sawZero = sawZero || t.fingerId == 0;
    }
    EXPECT_TRUE(sawZero);
}

TEST_F(SdlEvents, WheelScrollsAndKeysMapToTheGamesKeys) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    translator.Translate(wheel);
    // A flipped wheel reports the opposite sign, so its 0.5 is subtracted. Both events fall in one
    // frame and add up: 1.5 - 0.5 = 1.0.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = 0.5f;
    translator.Translate(wheel);
    // Escape gives the caller no signal to act on. It goes to the input as the Back key, and the
    // game decides what that means.
    EXPECT_EQ(translator.Translate(KeyDown(SDLK_ESCAPE)), eng::SdlEventTranslator::Signal::None);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.MouseScroll(), 1.0f);
    EXPECT_TRUE(input.GetKeyDown(eng::Key::Back));
    translator.Translate(KeyDown(SDLK_q));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(eng::Key::Q));

    EXPECT_EQ(translator.Translate(KeyDown(SDLK_F11)),
              eng::SdlEventTranslator::Signal::ToggleFullscreen);
    // The repeats of a held F11 must not signal again, or the window would flip between the two
    // modes for as long as the key is down.
    EXPECT_EQ(translator.Translate(KeyDown(SDLK_F11, 1)), eng::SdlEventTranslator::Signal::None);
}

TEST_F(SdlEvents, WindowChangesBecomeSignalsButKeyboardFocusDoesNot) {
    using Signal = eng::SdlEventTranslator::Signal;
    // Losing the keyboard focus gives no signal, so a window that is still visible plays on while
    // the user types in another one. Only becoming hidden or minimised pauses.
    const std::pair<Uint8, Signal> cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, Signal::Pause}, {SDL_WINDOWEVENT_HIDDEN, Signal::Pause},
        {SDL_WINDOWEVENT_RESTORED, Signal::Resume}, {SDL_WINDOWEVENT_SHOWN, Signal::Resume},
        {SDL_WINDOWEVENT_FOCUS_LOST, Signal::None}, {SDL_WINDOWEVENT_FOCUS_GAINED, Signal::None},
        {SDL_WINDOWEVENT_CLOSE, Signal::Quit},      {SDL_WINDOWEVENT_SIZE_CHANGED, Signal::Resized},
    };
    for (const auto& [what, signal] : cases) {
        // The cast makes a failure print the event code as a number, since a Uint8 would be
        // streamed as a character.
        EXPECT_EQ(translator.Translate(Window(what)), signal) << int(what);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.Translate(quit), Signal::Quit);
}

// Writes each application hook it receives.
class HookLog : public eng::Component {
public:
    // Holds the test's own vector by reference. Both hooks write into the same list, so the order
    // between pause and focus calls can be checked too.
    explicit HookLog(std::vector<std::string>& out) : out(out) {}
    void OnApplicationPause(bool paused) override { out.push_back(paused ? "pause" : "unpause"); }
    void OnApplicationFocus(bool focused) override { out.push_back(focused ? "focus" : "blur"); }
    std::vector<std::string>& out;
};

TEST(AppLifecycle, PausesAndResumesOnceWhateverTheNumberOfSignals) {
    eng::Engine engine;
    std::vector<std::string> hooks;
    engine.CreateGameObject("listener")->AddComponent<HookLog>(hooks);
    engine.Step(eng::Time::kFixedStep);
    // The finger goes down and is never lifted, as when the window disappears in the middle of a
    // touch.
    engine.input.FingerDown(0, {5.0f, 5.0f});

    eng::AppLifecycle lifecycle(engine);
    // Resume reports whether it ended a pause. Without one before it, it returns false and calls
    // no hook, which the exact list of hooks below confirms.
    EXPECT_FALSE(lifecycle.Resume());
    lifecycle.Pause();
    lifecycle.Pause();  // hidden and minimised both arrive
    EXPECT_TRUE(lifecycle.Paused());
    EXPECT_TRUE(lifecycle.Resume());
    EXPECT_FALSE(lifecycle.Resume());
    // Two calls of Pause and three of Resume leave one set of hooks. The order matters as well:
    // pause comes before blur, and unpause before focus.
    EXPECT_EQ(hooks, (std::vector<std::string>{"pause", "blur", "unpause", "focus"}));

    // The finger held when the window went away is forgotten, not stuck down.
    engine.input.BeginFrame();
    EXPECT_EQ(engine.input.TouchCount(), 0);
}

// Counts the frames the engine presented.
class CountsPresented : public eng::Component {
public:
    void Update() override {
        // The flag is read during each Update, so the count covers the frames that ran with
        // presenting on, and lastPresented keeps the state of the latest frame.
        presented += GetEngine().presenting ? 1 : 0;
        lastPresented = GetEngine().presenting;
    }
    int presented = 0;
    bool lastPresented = false;
};

TEST(HeadlessLoop, RunsWholeFixedFramesForTheAskedGameSeconds) {
    // There are 60 frames to a game second, and a part of a frame counts as a whole one, so 0.001
    // s still runs 1 frame. The row 1.0 / 60.0 guards the rounding: a tiny floating point excess
    // must not turn 1 frame into 2.
    const std::pair<double, long long> cases[] = {
        {1.0, 60}, {1.0 / 60.0, 1}, {0.001, 1}, {2.5, 150}, {600.0, 36000}};
    for (const auto& [seconds, frames] : cases) {
        EXPECT_EQ(eng::HeadlessLoop::FramesFor(seconds), frames) << seconds;
    }

    eng::Engine engine;
    auto* watch = engine.CreateGameObject("watch")->AddComponent<CountsPresented>();
    // Ten seconds are 600 frames. The first 420 run with presenting off and the last 3 * 60 = 180
    // with it on.
    auto result = eng::HeadlessLoop::Run(engine, 10.0);
    EXPECT_EQ(result.frames, 600);
    EXPECT_EQ(engine.time.frameCount, 600);
    EXPECT_DOUBLE_EQ(result.gameSeconds, 10.0);
    EXPECT_FALSE(result.quitByGame);
    // Only the last three seconds, which a picture after the run shows, are presented.
    EXPECT_EQ(watch->presented, 180);
    EXPECT_TRUE(watch->lastPresented);
    // The flag is left on after the run, so whatever uses the engine next finds it presenting.
    EXPECT_TRUE(engine.presenting);
}

// Asks the game to quit on its tenth frame.
class QuitsSoon : public eng::Component {
public:
    void Update() override {
        // Quit is called during the tenth Update, and that frame still counts, so the loop reports
        // 10 frames and not 9.
        if (++frames == 10) {
            GetEngine().Quit();
        }
    }
    int frames = 0;
};

TEST(HeadlessLoop, EndsWhenTheGameQuitsAndSummarisesTheRun) {
    eng::Engine engine;
    engine.CreateGameObject("quitter")->AddComponent<QuitsSoon>();
    // Without a length there is no frame limit, and the call to Quit is what ends this run.
    auto result = eng::HeadlessLoop::Run(engine, std::nullopt);
    EXPECT_TRUE(result.quitByGame);
    EXPECT_EQ(result.frames, 10);

    // The measured wall time differs from run to run, so a fixed one replaces it to make the text
    // exact. Ten frames are 10 / 60 = 0.17 game seconds, and 0.167 / 0.5 gives the speed 0.3x.
    result.wallSeconds = 0.5;
    // The initialiser follows the field order, in which ships sold (1) come before ships launched
    // (2), while the line prints them the other way round. The money is rounded to two decimals,
    // from .92899 to .93.
    eng::GameSummary figures{25000015813.92899, 12, 1, 2, "25.00B"};
    EXPECT_EQ(eng::HeadlessLoop::SummaryLine(result, figures, 0.75),
              "Headless run: 0.17 game s in 0.500 wall s (0.3x), 0.750 wall s with start-up; "
              "this run: 12 parts built, 2 ships launched, 1 ship sold; save: money "
              "25000015813.93 (25.00B)");
    // A default summary means that nothing supplied figures. The line then says the money was not
    // read instead of showing 0, which could pass for a real balance.
    EXPECT_EQ(eng::HeadlessLoop::SummaryLine(result, {}, 0.75),
              "Headless run: 0.17 game s in 0.500 wall s (0.3x), 0.750 wall s with start-up; "
              "this run: 0 parts built, 0 ships launched, 0 ships sold; save: money not read (no "
              "yard loaded)");
    // A run whose save was never written used to end "save: money …" as if it had been.
    EXPECT_EQ(eng::HeadlessLoop::SummaryLine(result, figures, 0.75, "the disk is full"),
              "Headless run: 0.17 game s in 0.500 wall s (0.3x), 0.750 wall s with start-up; "
              "this run: 12 parts built, 2 ships launched, 1 ship sold; save: money "
              "25000015813.93 (25.00B) NOT WRITTEN (the disk is full)");
}

// Knows the money, as the HUD would.
class MoneySource : public eng::Component, public eng::SummaryProvider {
public:
    // Sets its own field and leaves the rest alone. Providers share one summary, so one that reset
    // the others would wipe out their figures.
    void FillSummary(eng::GameSummary& summary) const override { summary.money = 99.5; }
};

// Knows the yard's counters.
class YardSource : public eng::Component, public eng::SummaryProvider {
public:
    void FillSummary(eng::GameSummary& summary) const override {
        summary.partsBuilt = 30;
        summary.shipsSold = 2;
    }
};

TEST(SummaryProvider, CollectsWhatEachLiveProviderKnows) {
    eng::Engine engine;
    // With no provider in the engine the summary keeps its defaults.
    EXPECT_EQ(eng::SummaryProvider::Collect(engine).money, 0.0);
    engine.CreateGameObject("hud")->AddComponent<MoneySource>();
    eng::GameObject* yard = engine.CreateGameObject("yard");
    yard->AddComponent<YardSource>();
    eng::GameSummary s = eng::SummaryProvider::Collect(engine);
    EXPECT_EQ(s.money, 99.5);
    EXPECT_EQ(s.partsBuilt, 30);
    EXPECT_EQ(s.shipsSold, 2);

    // No frame is stepped between Destroy and Collect, so a destroyed object must stop supplying
    // figures at once.
    engine.Destroy(yard);
    EXPECT_EQ(eng::SummaryProvider::Collect(engine).partsBuilt, 0);
}

TEST(SdlAudioOutput, WithoutADeviceTheGameRunsSilentAfterOneLogLine) {
    eng::Log log;
    // Captured lines are kept in log.lines, which lets the test count them.
    log.Capture(true, false);
    eng::AudioMixer mixer;
    // Set before Open, because SDL reads this variable when its audio starts. The last argument
    // replaces a value that is already there.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::SdlAudioOutput output;
    EXPECT_FALSE(output.Open(mixer, log));
    EXPECT_FALSE(output.IsOpen());
    EXPECT_EQ(log.lines.size(), 1u);

    // SDL's dummy driver stands for a real device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The same object is opened again after its failure, so a failed Open must leave it usable.
    ASSERT_TRUE(output.Open(mixer, log)) << log.lines.back();
    // The mixer has to produce samples at the rate the device plays them, or the sound would
    // change pitch and speed.
    EXPECT_EQ(output.SampleRate(), mixer.OutputRate());
    EXPECT_GE(output.Channels(), 1);
    output.Close();
    EXPECT_FALSE(output.IsOpen());
    // Still the one line from the failed attempt: opening and closing a working device logs
    // nothing.
    EXPECT_EQ(log.lines.size(), 1u);
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv("SDL_AUDIODRIVER");
}

TEST(UrlOpener, HandsOnlyWebAddressesToTheBrowser) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.com/store/apps/details?id=quayforge", true},
        {"http://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///local", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"HTTPS://example.com", false},
        {"", false},
    };
    for (const auto& [url, web] : cases) {
        EXPECT_EQ(eng::UrlOpener::IsWebAddress(url), web) << url;
    }
    eng::Log log;
    log.Capture(true, false);
    // A refused address leaves one log line that names it, so the user can see why no browser
    // opened.
    eng::UrlOpener::Open("file:///etc/passwd", log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("file:///etc/passwd"), std::string::npos);
}

}  // namespace
