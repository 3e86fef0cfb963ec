// The demo yard the screenshots draw, and (with a GL context) the screenshots themselves.
#include "RenderFixture.hpp"
#include "content/demo/DemoScenes.hpp"
#include "content/demo/DemoTapCounter.hpp"
#include "content/demo/DemoWalker.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/platform/DesktopLoop.hpp"
#include "engine/platform/DriverLeakScope.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/Screenshot.hpp"
#include "engine/render/RenderSurface.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "engine/ui/Text.hpp"
#include "support/HeadlessFixture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

class DemoYardTest : public eng::test::HeadlessFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterDemoScenes(fresh); }

    eng::Text* ButtonLabel() const {
        eng::GameObject* button = engine->Find("TapButton");
        return button ? button->GetComponentInChildren<eng::Text>() : nullptr;
    }
};

TEST_F(DemoYardTest, TheButtonAnswersATapByChangingItsLabel) {
    LoadScene(0);
    StepFrames(2);
    ASSERT_NE(ButtonLabel(), nullptr);
    EXPECT_EQ(ButtonLabel()->text, "Tap me");

    // The button sits at the bottom centre of the 1080 x 1920 screen, 140 units up.
    Tap({540.0f, 225.0f});
    EXPECT_EQ(ButtonLabel()->text, "Tapped 1x");
    Tap({540.0f, 225.0f});
    EXPECT_EQ(ButtonLabel()->text, "Tapped 2x");
    // A tap elsewhere is not the button's.
    Tap({540.0f, 1000.0f});
    EXPECT_EQ(ButtonLabel()->text, "Tapped 2x");
}

TEST_F(DemoYardTest, TheFigurePacesTheQuayAndTurnsAtItsEnds) {
    LoadScene(0);
    StepFrames(1);
    auto* walker = engine->Find("Worker")->GetComponent<content::DemoWalker>();
    ASSERT_NE(walker, nullptr);
    EXPECT_NEAR(walker->transform->localPosition.x, walker->from.x, 0.05f);
    EXPECT_GT(walker->transform->Forward().x, 0.0f);
    // 6 units at 1.5 a second: the far end after 4 s, home again after 8 s.
    StepSeconds(4.0);
    EXPECT_NEAR(walker->transform->localPosition.x, walker->to.x, 0.05f);
    StepSeconds(2.0);
    EXPECT_NEAR(walker->transform->localPosition.x, 0.0f, 0.05f);
    EXPECT_LT(walker->transform->Forward().x, 0.0f);  // walking back
    StepSeconds(2.0);
    EXPECT_NEAR(walker->transform->localPosition.x, walker->from.x, 0.05f);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder under the system's temporary one, removed with the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qf-shot-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const char* name) const { return path + "/" + name; }
    std::string path;
};

// The screenshot path of the binary, run in-process on the shared offscreen surface: a headless
// game of the demo yard at a fixed frame time, then its last frame drawn and written as a PNG.
class ScreenshotRun : public qftest::RenderFixture {
protected:
    // Plays the demo yard for `seconds` from a fresh save and writes the last frame to `path`.
    static void Shoot(double seconds, const std::string& path, eng::RgbaImage* picture = nullptr) {
        eng::Engine engine;
        eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(), engine.log);
        eng::FixedClock clock;
        PrepareGameEngine(engine, store, clock, kSize);
        content::RegisterDemoScenes(engine);
        engine.LoadSceneNow(0);
        eng::HeadlessLoop::Run(engine, seconds);

        eng::FrameRenderer frames(GetRenderer());
        eng::DriverLeakScope driverDraw;
        std::string error;
        ASSERT_TRUE(eng::Screenshot::Write(engine, frames, kSize, path, error)) << error;
        if (picture) {
            *picture = frames.Capture(engine, kSize);
        }
    }

    static constexpr glm::ivec2 kSize{270, 480};
};

TEST_F(ScreenshotRun, TheSameRunWritesTheSameBytesAndALaterFrameDiffers) {
    TempDir dir;
    Shoot(2.0, dir.File("a.png"));
    Shoot(2.0, dir.File("b.png"));
    Shoot(3.0, dir.File("c.png"));
    std::string a = ReadFile(dir.File("a.png"));
    ASSERT_GT(a.size(), 8u);
    EXPECT_EQ(a.substr(1, 3), "PNG");
    EXPECT_EQ(a, ReadFile(dir.File("b.png")));
    // The figure has walked on: the file shows the state of the run, not a fixed picture.
    EXPECT_NE(a, ReadFile(dir.File("c.png")));
}

// Counts the pixels close to a colour (each channel within `tolerance`).
int CountNear(const eng::RgbaImage& image, glm::ivec3 rgb, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.Pixel(x, y);
            if (std::abs(p[0] - rgb.r) <= tolerance && std::abs(p[1] - rgb.g) <= tolerance &&
                std::abs(p[2] - rgb.b) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(ScreenshotRun, TheYardAndItsHudAreDrawnAtTheAskedSize) {
    TempDir dir;
    eng::RgbaImage picture;
    Shoot(1.0, dir.File("yard.png"), &picture);
    ASSERT_EQ(picture.width, kSize.x);
    ASSERT_EQ(picture.height, kSize.y);
    // Water at the top, sand towards the bottom, and something of every model in between:
    // a frame that lost its camera or its meshes is one flat colour.
    const uint8_t* top = picture.Pixel(kSize.x / 2, 4);
    EXPECT_GT(top[2], top[0] + 60) << "water is blue";
    int pixels = kSize.x * kSize.y;
    int sandy = 0;
    int yellow = 0;
    int red = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            sandy += (p[0] > 200 && p[1] > 170 && p[2] > 100 && p[2] < 200) ? 1 : 0;
            yellow += (p[0] > 120 && p[1] > 100 && p[2] < 50) ? 1 : 0;
            red += (p[0] > 70 && p[0] > 3 * p[1] && p[0] > 3 * p[2]) ? 1 : 0;
        }
    }
    EXPECT_GT(sandy, pixels / 10) << "the quay";
    // The HUD over the world: the white title along the top, the green button at the bottom.
    int white = 0;
    for (int y = 0; y < picture.height / 8; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            white += (p[0] > 235 && p[1] > 235 && p[2] > 235) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100) << "the title";
    EXPECT_GT(CountNear(picture, {77, 199, 92}, 12), 2000) << "the button";
    EXPECT_GT(yellow, 4) << "the worker's hard hat";
    EXPECT_GT(red, 50) << "the hull";
    EXPECT_LT(CountNear(picture, {top[0], top[1], top[2]}, 2), pixels * 9 / 10);
}

// Records the application hooks and, on a chosen frame, sends SDL an event as a window would.
class WindowScript : public eng::Component {
public:
    void Update() override {
        ++frames;
        if (frames == minimiseOn) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            SDL_PushEvent(&e);
        }
    }
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "unpause"); }
    void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }

    int frames = 0;
    int minimiseOn = 3;
    std::vector<std::string> log;
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(ScreenshotRun, TheWindowLoopStopsTheGameWhileMinimisedAndEndsOnClose) {
    eng::Engine engine;
    auto* script = engine.CreateGameObject("script")->AddComponent<WindowScript>();
    std::vector<std::string> events;
    long long framesAtPause = -1;

    eng::DesktopLoop::Hooks hooks;
    hooks.paused = [&](bool paused) {
        events.push_back(paused ? "loop paused" : "loop resumed");
        // While paused, nothing may run; then the window comes back and is closed.
        SDL_Event next = WindowEvent(paused ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_CLOSE);
        if (paused) {
            framesAtPause = engine.time.frameCount;
            // Keyboard focus is no pause: this must not show up in the hooks.
            SDL_Event focus = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            SDL_PushEvent(&focus);
        } else {
            EXPECT_EQ(engine.time.frameCount, framesAtPause);
        }
        SDL_PushEvent(&next);
    };
    int drawn = 0;
    hooks.draw = [&](glm::ivec2 size) {
        EXPECT_EQ(size, GetSurface().DrawableSize());
        ++drawn;
    };
    hooks.firstFrameShown = [&] { events.push_back("first frame"); };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    eng::DesktopLoop::Result result =
        eng::DesktopLoop(engine, GetSurface(), hooks).Run(std::nullopt);
    EXPECT_EQ(result.end, eng::DesktopLoop::Result::End::Closed);
    EXPECT_EQ(events, (std::vector<std::string>{"first frame", "loop paused", "loop resumed"}));
    EXPECT_EQ(script->log, (std::vector<std::string>{"pause", "blur", "unpause", "focus"}));
    EXPECT_EQ(drawn, result.displayedFrames);
    EXPECT_EQ(engine.screen.width, GetSurface().DrawableSize().x);
}

TEST_F(ScreenshotRun, TheWindowLoopEndsAfterTheAskedGameSecondsExactly) {
    eng::Engine engine;
    auto* script = engine.CreateGameObject("script")->AddComponent<WindowScript>();
    script->minimiseOn = -1;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    eng::DesktopLoop::Result result = eng::DesktopLoop(engine, GetSurface(), {}).Run(0.25);
    EXPECT_EQ(result.end, eng::DesktopLoop::Result::End::TimeUp);
    // However the real frames fell, not one step more than 0.25 s of them.
    EXPECT_EQ(engine.time.frameCount, 15);
    EXPECT_EQ(script->frames, 15);
}

// The path of the quayforge binary built beside this test binary, or empty.
std::string QuayforgeBinary() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    std::filesystem::path binary = self.parent_path().parent_path() / "app" / "quayforge";
    return std::filesystem::exists(binary, ec) ? binary.string() : std::string();
}

// Runs the binary with the arguments and returns its exit code (-1 when it could not run).
int RunBinary(const std::string& binary, std::vector<std::string> args) {
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(ScreenshotBinary, TwoRunsWithTheSameOptionsWriteIdenticalPngs) {
    std::string binary = QuayforgeBinary();
    if (binary.empty()) {
        GTEST_SKIP() << "the quayforge binary is not built";
    }
    TempDir dir;
    auto run = [&](const char* save, const char* shot) {
        return RunBinary(
            binary, {"--demo", "--headless", "--seconds", "1.5", "--size", "180x320", "--seed", "3",
                     "--save", dir.File(save), "--screenshot", dir.File(shot)});
    };
    ASSERT_EQ(run("a.db", "a.png"), 0);
    ASSERT_EQ(run("b.db", "b.png"), 0);
    std::string a = ReadFile(dir.File("a.png"));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(dir.File("b.png")));
    // The run saved as on quit.
    EXPECT_TRUE(std::filesystem::exists(dir.File("a.db")));

    // The game itself, past its loading bar and into the first yard, repeats as well.
    auto game = [&](const char* save, const char* shot) {
        return RunBinary(binary, {"--headless", "--seconds", "4", "--size", "180x320", "--save",
                                  dir.File(save), "--screenshot", dir.File(shot)});
    };
    ASSERT_EQ(game("c.db", "c.png"), 0);
    ASSERT_EQ(game("d.db", "d.png"), 0);
    EXPECT_EQ(ReadFile(dir.File("c.png")), ReadFile(dir.File("d.png")));

    // Without a screenshot nothing draws: no surface and no renderer.
    EXPECT_EQ(RunBinary(binary, {"--headless", "--seconds", "2", "--save", dir.File("e.db")}), 0);

    EXPECT_EQ(RunBinary(binary, {"--size", "wide"}), 2);
    EXPECT_EQ(RunBinary(binary, {"--help"}), 0);
}

// A bot run was refused a screenshot; it ends in one as any headless run does, and drawing its
// last seconds changes nothing it saves.
TEST(ScreenshotBinary, ABotRunEndsInItsScreenshotAndTheSameSave) {
    std::string binary = QuayforgeBinary();
    if (binary.empty()) {
        GTEST_SKIP() << "the quayforge binary is not built";
    }
    TempDir dir;
    auto bot = [&](const char* save, std::vector<std::string> more) {
        std::vector<std::string> args{"--bot",   "greedy",      "--skip-tutorial",     "--seconds",
                                      "30",      "--bot-start", "2026-03-02T09:00:00", "--size",
                                      "180x320", "--save",      dir.File(save)};
        args.insert(args.end(), more.begin(), more.end());
        return RunBinary(binary, args);
    };
    ASSERT_EQ(bot("shot.db", {"--screenshot", dir.File("bot.png")}), 0);
    const std::string png = ReadFile(dir.File("bot.png"));
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    ASSERT_EQ(bot("plain.db", {}), 0);
    EXPECT_EQ(ReadFile(dir.File("shot.db")), ReadFile(dir.File("plain.db")));
    EXPECT_EQ(RunBinary(binary,
                        {"--replay", dir.File("none.rec"), "--screenshot", dir.File("replay.png")}),
              2);
}

}  // namespace
