#include "bot/BotRun.hpp"
#include "bot/Progress.hpp"
#include "tests/scenario/bot/BotSessionFixture.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace bot::test {

namespace {

// The designed pacing of the economy table (assets/economy/README.md): when the greedy bot,
// playing the real game on the real table with its default restarts, reaches each unlock.
// Each figure may be off by a factor of 1.5 either way.
struct Figure {
    const char* milestone;
    double designedMinutes;
};
constexpr Figure kFigures[] = {
    {"zone 2", 5.0},
    {"zone 3", 60.0},
    {"map 1 bought", 180.0},
    {"map 1 opened", 240.0},
};
constexpr double kSlack = 1.5;

class BalanceTest : public BotSessionFixture {};

TEST_F(BalanceTest, TheGreedyBotMeetsTheDesignedPacing) {
    BotSettings settings;
    settings.policy = "greedy";
    const double lastMinutes = kFigures[std::size(kFigures) - 1].designedMinutes * kSlack;
    settings.seconds = lastMinutes * 60.0;
    settings.savePath = savePath;
    settings.seed = 3;
    settings.start = eng::DateTime{2026, 3, 2, 9, 0, 0, 0};
    Progress progress;
    // Played until the last figure is reached, or its range has passed.
    RunResult run = BotRun::Play(settings, progress, [&progress, lastMinutes] {
        return progress.When(kFigures[std::size(kFigures) - 1].milestone).has_value() ||
               progress.Last().clockSeconds > lastMinutes * 60.0;
    });
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.faults.empty()) << run.faults.front();
    std::string report;
    for (const Figure& f : kFigures) {
        std::optional<double> at = progress.When(f.milestone);
        report += fmt::format("{}: designed {:.0f} min, reached {}\n", f.milestone,
                              f.designedMinutes,
                              at ? fmt::format("{:.1f} min", *at / 60.0) : "never");
    }
    for (const Figure& f : kFigures) {
        std::optional<double> at = progress.When(f.milestone);
        ASSERT_TRUE(at.has_value()) << f.milestone << " not reached\n" << report;
        EXPECT_GE(*at / 60.0, f.designedMinutes / kSlack) << f.milestone << "\n" << report;
        EXPECT_LE(*at / 60.0, f.designedMinutes * kSlack) << f.milestone << "\n" << report;
    }
}

}  // namespace

}  // namespace bot::test
