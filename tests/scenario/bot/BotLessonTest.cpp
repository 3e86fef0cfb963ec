#include "bot/BotRun.hpp"
#include "bot/Progress.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "tests/scenario/bot/BotSessionFixture.hpp"

namespace bot::test {

namespace {

class BotLessonTest : public BotSessionFixture {};

// A new player's first minutes: the bot follows the lesson's pointers through every step
// (the start button, the workers, the three upgrades, the foreman's hire and the last button)
// with taps alone, and the finished lesson is saved.
TEST_F(BotLessonTest, TheBotFinishesTheLessonOnAFreshSave) {
    BotSettings settings;
    settings.policy = "idle";
    settings.seconds = 300.0;
    settings.restartEvery = 0.0;
    settings.savePath = savePath;
    settings.seed = 5;
    Progress progress;
    RunResult run = BotRun::Play(settings, progress,
                                 [&progress] { return progress.When("lesson").has_value(); });
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.faults.empty()) << run.faults.front();
    ASSERT_TRUE(progress.When("lesson").has_value()) << progress.Table();
    // Two panel buttons, the workshop, three upgrades, the foreman, the hire, the last button.
    EXPECT_GE(run.taps, 9);
    EXPECT_LT(*progress.When("lesson"), 120.0);
    EXPECT_NE(progress.Table().find("time to finish the lesson"), std::string::npos);

    eng::Log log;
    log.Capture(false, false);
    eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(savePath, log), log);
    EXPECT_EQ(store.GetInt("tutorialStep"), 4);
    EXPECT_EQ(store.GetInt("hireCaptain0"), 1);
}

}  // namespace

}  // namespace bot::test
