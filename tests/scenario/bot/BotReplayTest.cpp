/*
 * Records bot sessions to a file, replays them into a fresh save and compares the two saves line
 * by line. BotRun::Play writes the recording at recordPath, and BotRun::Replay gets just that file
 * and a new save path, so the seed, settings, starting save and times away have to come from the
 * recording. The remaining tests alter or cut recordings and expect Replay to refuse them with a
 * readable reason.
 */
#include "bot/BotCommand.hpp"
#include "bot/BotRun.hpp"
#include "bot/InputRecord.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "game/core/SaveDump.hpp"
#include "tests/scenario/bot/BotSessionFixture.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bot::test {

namespace {

// Dumps a save through a store of its own, which is closed again on return. Comparing these lines
// checks the stored content, not the bytes of the database files.
std::vector<std::string> SaveLines(const std::string& path) {
    eng::Log log;
    log.Capture(false, false);
    eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(path, log), log);
    return qf::SaveDump::Lines(store);
}

class BotReplayTest : public BotSessionFixture {};

TEST_F(BotReplayTest, AReplayOfARecordedBotRunEndsInTheSameSave) {
    BotSettings settings;
    settings.policy = "greedy";
    settings.seconds = 900.0;
    // Restarts with time away, so offline income and the restore are replayed too.
    settings.restartEvery = 300.0;
    settings.awaySeconds = 120.0;
    settings.savePath = savePath;
    settings.seed = 99;
    settings.recordPath = PathFor("run.rec");
    Progress progress;
    RunResult run = BotRun::Play(settings, progress);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.faults.empty());
    // An idle run would replay correctly without proving anything about input.
    ASSERT_GT(run.taps, 20);

    InputRecord record;
    std::string error;
    ASSERT_TRUE(InputRecord::Read(settings.recordPath, record, error)) << error;
    EXPECT_EQ(record.seed, 99u);
    int restarts = 0;
    for (const InputRecord::Event& e : record.events) {
        restarts += e.kind == InputRecord::Kind::Restart ? 1 : 0;
    }
    // Restarts fall at 300 s and 600 s; at 900 s the session ends instead of restarting.
    EXPECT_EQ(restarts, 2);

    const std::string replayed = PathFor("replayed.db");
    RunResult replay = BotRun::Replay(settings.recordPath, replayed);
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.frames, run.frames);
    const std::vector<std::string> original = SaveLines(savePath);
    // Two nearly empty saves would also be equal, so the original must hold a real amount of data
    // first.
    ASSERT_GT(original.size(), 50u);
    EXPECT_EQ(SaveLines(replayed), original);
}

// The advertising settings come from the recording machine's settings file and environment;
// the replay plays with those, not with the (here missing) ones of the machine it runs on.
TEST_F(BotReplayTest, ARecordingKeepsTheAdvertisingSettingsItWasMadeWith) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Play reads it.
    std::ofstream(PathFor("settings.json"))
        << R"({"ads": {"loadDelaySeconds": 0.25, "loadFailureRate": 0.6, "seed": 4242,
                       "rewardedCountdownSeconds": 1.5, "autoClose": true}})";
    // Overrides the file's 0.6, which is why 0.45 is the rate expected in the recording below.
    setenv("QF_AD_FAILURE_RATE", "0.45", 1);
    BotSettings settings;
    settings.policy = "ads";
    settings.seconds = 600.0;
    settings.restartEvery = 240.0;
    settings.awaySeconds = 60.0;
    settings.savePath = savePath;
    settings.seed = 31;
    settings.recordPath = PathFor("ads.rec");
    Progress progress;
    RunResult run = BotRun::Play(settings, progress);
    // The variable belongs to the whole process. It is removed before the first assertion can
    // leave the test, and before the replay, which must not get its rate from here.
    unsetenv("QF_AD_FAILURE_RATE");
    ASSERT_TRUE(run.ok) << run.error;

    InputRecord record;
    std::string error;
    ASSERT_TRUE(InputRecord::Read(settings.recordPath, record, error)) << error;
    // Compared exactly: a setting that changed on its way through the file could turn a load from
    // success to failure and lead the replay to another end.
    EXPECT_EQ(record.ads.loadDelaySeconds, 0.25f);
    EXPECT_EQ(record.ads.loadFailureRate, 0.45f);
    EXPECT_EQ(record.ads.rewardedCountdownSeconds, 1.5f);
    EXPECT_EQ(record.ads.seed, 4242u);
    EXPECT_TRUE(record.ads.autoClose);

    // A folder without a settings.json, so the replay cannot pick up the recording machine's file
    // from beside its save.
    std::filesystem::create_directories(folder / "elsewhere");
    const std::string replayed = (folder / "elsewhere" / "replayed.db").string();
    RunResult replay = BotRun::Replay(settings.recordPath, replayed);
    ASSERT_TRUE(replay.ok) << replay.error;
    const std::vector<std::string> original = SaveLines(savePath);
    ASSERT_GT(original.size(), 50u);
    EXPECT_EQ(SaveLines(replayed), original);
}

// An older recording is refused with what it lacks, rather than played to another end.
TEST_F(BotReplayTest, AnOlderFormatIsRefusedWithTheReason) {
    struct Case {
        int format;
        const char* says;
    };
    for (const Case& c :
         {Case{1, "keeps only the taps"}, Case{2, "does not keep the advertising settings"}}) {
        const std::string path = PathFor(fmt::format("old{}.rec", c.format));
        // Doubled braces are fmt's escape for single ones: format 1 writes {"quayforgeRecording":
        // 1}. The file has this header and no end event, so the format has to be judged before the
        // missing end is.
        std::ofstream(path) << fmt::format(R"({{"quayforgeRecording": {}}})", c.format) << "\n";
        RunResult r = BotRun::Replay(path, PathFor("old.db"));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("record the session again"), std::string::npos) << r.error;
    }
}

TEST_F(BotReplayTest, ARecordingStartsFromTheSaveItFoundAndACutFileIsRefused) {
    {
        // The block closes this store before Play opens the same save.
        eng::Log log;
        log.Capture(false, false);
        eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(savePath, log), log);
        store.SetInt("numLevel", 12);
        // 5000.5 has an exact float value, so it can be compared for equality after passing
        // through the save and the recording.
        store.SetFloat("moneyTotal", 5000.5f);
        store.Commit();
    }
    BotSettings settings;
    settings.policy = "idle";
    settings.seconds = 60.0;
    settings.restartEvery = 0.0;
    settings.savePath = savePath;
    settings.recordPath = PathFor("idle.rec");
    Progress progress;
    ASSERT_TRUE(BotRun::Play(settings, progress).ok);
    InputRecord record;
    std::string error;
    ASSERT_TRUE(InputRecord::Read(settings.recordPath, record, error)) << error;
    // Just the two values set above, taken before play adds its own. moneyTotal comes first
    // although numLevel was set first.
    ASSERT_EQ(record.save.size(), 2u);
    EXPECT_EQ(record.save[0].key, "moneyTotal");
    EXPECT_EQ(std::get<float>(record.save[0].value), 5000.5f);

    const std::string replayed = PathFor("replayed.db");
    ASSERT_TRUE(BotRun::Replay(settings.recordPath, replayed).ok);
    EXPECT_EQ(SaveLines(replayed), SaveLines(savePath));

    // A recording without its end is refused with the reason.
    std::ifstream in(settings.recordPath);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Cuts from the last end event onwards. If the event were written differently, rfind would
    // return npos and resize would throw, so the test cannot go on with an uncut file.
    all.resize(all.rfind("{\"event\":\"end\""));
    std::ofstream(PathFor("cut.rec")) << all;
    RunResult cut = BotRun::Replay(PathFor("cut.rec"), PathFor("cut.db"));
    EXPECT_FALSE(cut.ok);
    EXPECT_NE(cut.error.find("no end event"), std::string::npos);
}

// Time away turned the clock back (negative) or past any date (1e30 overflowed the offline
// seconds); a recording or a command asking for either is refused before anything is played.
TEST_F(BotReplayTest, ATimeAwayThatLeavesTheCalendarIsRefused) {
    BotSettings settings;
    settings.policy = "idle";
    settings.seconds = 30.0;
    settings.restartEvery = 10.0;
    settings.awaySeconds = 60.0;
    settings.savePath = savePath;
    settings.recordPath = PathFor("away.rec");
    Progress progress;
    ASSERT_TRUE(BotRun::Play(settings, progress).ok);
    std::ifstream in(settings.recordPath);
    const std::string recorded((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    const std::string asRecorded = "\"away\":60.0";
    // Makes sure there is something to replace; otherwise the edited copies would equal the valid
    // recording.
    ASSERT_NE(recorded.find(asRecorded), std::string::npos);
    // Far too long, negative, and one second more than 365 days (365 * 86400 = 31536000).
    for (const char* away : {"1e30", "-1e9", "31536001.0"}) {
        std::string edited = recorded;
        // Replaces each time away in the recording. The loop ends because no replacement contains
        // the text searched for: "away":60.0 becomes, say, "away":1e30.
        for (size_t at = edited.find(asRecorded); at != std::string::npos;
             at = edited.find(asRecorded)) {
            edited.replace(at, asRecorded.size(), fmt::format("\"away\":{}", away));
        }
        const std::string path = PathFor("edited.rec");
        std::ofstream(path) << edited;
        RunResult r = BotRun::Replay(path, PathFor("edited.db"));
        EXPECT_FALSE(r.ok) << away;
        EXPECT_NE(r.error.find("time away"), std::string::npos) << r.error;
    }

    // The command line's settings: each time away within a year, but too many of them.
    settings.start = eng::DateTime{2026, 3, 2, 9};
    // An empty text means that the clock stays within the calendar.
    EXPECT_EQ(ClockProblem(settings), "");
    // Each setting is at its own limit, so it is their sum that must be refused. With a restart
    // every second and absences of about a year, starting in 2026, some 8000 restarts pass the
    // year 9999, which takes little more than two hours of play.
    settings.seconds = eng::AppOptions::kMostSeconds;
    settings.restartEvery = 1.0;
    settings.awaySeconds = eng::AppOptions::kMostAwaySeconds;
    EXPECT_NE(ClockProblem(settings).find("past the year 9999"), std::string::npos);
}

}  // namespace

}  // namespace bot::test
