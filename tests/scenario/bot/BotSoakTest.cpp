#include "bot/BotRun.hpp"
#include "bot/GameSession.hpp"
#include "engine/core/Engine.hpp"
#include "tests/scenario/bot/BotSessionFixture.hpp"

#include <algorithm>
#include <array>

namespace bot::test {

namespace {

class BotSoakTest : public BotSessionFixture {};

// The most of each kind of live thing seen in one stretch of the run.
struct Peaks {
    size_t objects = 0;
    size_t tweens = 0;
    size_t routines = 0;
    size_t invokes = 0;
    void See(const eng::Engine& e) {
        objects = std::max(objects, e.ObjectCount());
        tweens = std::max(tweens, e.tweens.Count());
        routines = std::max(routines, e.routines.Count());
        invokes = std::max(invokes, e.invokes.Count());
    }
};

// A day on the player's clock: four hours of play in eight sittings and twenty hours away
// between them, with the greedy bot buying all the while. Nothing may pile up: the live
// objects, tweens, routines and delayed calls of the last sittings stay within what the
// early ones needed, and below fixed bounds.
TEST_F(BotSoakTest, ADayOfGreedyPlayKeepsObjectsTweensAndRoutinesBounded) {
    constexpr int kSittings = 8;
    BotSettings settings;
    settings.policy = "greedy";
    settings.seconds = 4.0 * 3600.0;
    settings.restartEvery = settings.seconds / kSittings;
    settings.awaySeconds = 20.0 * 3600.0 / (kSittings - 1);
    settings.savePath = savePath;
    settings.seed = 5;
    std::array<Peaks, kSittings> peaks{};
    Progress progress;
    RunResult run = BotRun::Play(settings, progress, {}, [&](GameSession& s) {
        const int sitting = std::min(s.Launches() - 1, kSittings - 1);
        peaks[static_cast<size_t>(sitting)].See(s.Engine());
    });
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.faults.empty()) << run.faults.front();
    EXPECT_GE(progress.Last().clockSeconds, 24.0 * 3600.0 - 1.0);
    EXPECT_TRUE(progress.When("map 1 opened").has_value());

    Peaks early;  // the second and third sittings, once the yard has grown
    early.objects = std::max(peaks[1].objects, peaks[2].objects);
    early.tweens = std::max(peaks[1].tweens, peaks[2].tweens);
    early.routines = std::max(peaks[1].routines, peaks[2].routines);
    early.invokes = std::max(peaks[1].invokes, peaks[2].invokes);
    for (size_t i = 5; i < peaks.size(); ++i) {
        const Peaks& late = peaks[i];
        EXPECT_LE(late.objects, early.objects * 3 / 2 + 200) << "sitting " << i;
        EXPECT_LE(late.tweens, early.tweens * 3 / 2 + 100) << "sitting " << i;
        EXPECT_LE(late.routines, early.routines * 3 / 2 + 100) << "sitting " << i;
        EXPECT_LE(late.invokes, early.invokes * 3 / 2 + 20) << "sitting " << i;
    }
    for (const Peaks& p : peaks) {
        EXPECT_LT(p.objects, 20000u);
        EXPECT_LT(p.tweens, 5000u);
        EXPECT_LT(p.routines, 5000u);
        EXPECT_LT(p.invokes, 500u);
    }
}

}  // namespace

}  // namespace bot::test
