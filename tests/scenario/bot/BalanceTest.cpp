#include "bot/BotRun.hpp"
#include "bot/Progress.hpp"
#include "tests/scenario/bot/BotSessionFixture.hpp"

#include <fmt/format.h>

#include <optional>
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
    // Counted from this milestone rather than from the start: map 1's zones keep map 1's own
    // pace, whenever it opened.
    const char* after = nullptr;
};
constexpr Figure kFigures[] = {
    {"zone 2", 5.0},
    {"zone 3", 30.0},
    {"map 1 bought", 60.0},
    {"map 1 opened", 120.0},
    // Map 1's second and third workshops.
    {"zone 5", 15.0, "map 1 opened"},
    {"zone 6", 45.0, "map 1 opened"},
    // The greedy bot's first sale of the company.
    {"company sold", 12.0 * 60.0},
};
constexpr double kSlack = 1.5;
// The greedy player finds something worth buying at least every 20 minutes of its first 6 hours.
constexpr double kLongestGapMinutes = 20.0;
constexpr double kGapHours = 6.0;
// After the sale of the company the new yard is played this long: the player goes on buying.
constexpr double kAfterSaleMinutes = 30.0;

// Minutes from the figure's start to its milestone, if both were reached.
std::optional<double> MinutesTo(const Progress& progress, const Figure& f) {
    std::optional<double> at = progress.When(f.milestone);
    std::optional<double> from = f.after ? progress.When(f.after) : std::optional<double>(0.0);
    if (!at || !from) {
        return std::nullopt;
    }
    return (*at - *from) / 60.0;
}

class BalanceTest : public BotSessionFixture {};

TEST_F(BalanceTest, TheGreedyBotMeetsTheDesignedPacing) {
    BotSettings settings;
    settings.policy = "greedy";
    // The latest the last figure may come: its start at the latest, then its own range.
    const Figure& last = kFigures[std::size(kFigures) - 1];
    double lastMinutes = last.designedMinutes * kSlack;
    for (const Figure& f : kFigures) {
        if (last.after && std::string(f.milestone) == last.after) {
            lastMinutes += f.designedMinutes * kSlack;
        }
    }
    settings.seconds = (lastMinutes + kAfterSaleMinutes) * 60.0;
    settings.savePath = savePath;
    settings.seed = 3;
    settings.start = eng::DateTime{2026, 3, 2, 9, 0, 0, 0};
    Progress progress;
    // Played a while past the last figure (the sale of the company), or until its range has
    // passed.
    RunResult run = BotRun::Play(settings, progress, [&progress, &last, lastMinutes] {
        const std::optional<double> at = progress.When(last.milestone);
        return (at && progress.Last().clockSeconds > *at + kAfterSaleMinutes * 60.0) ||
               (!at && progress.Last().clockSeconds > lastMinutes * 60.0);
    });
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.faults.empty()) << run.faults.front();
    std::string report;
    for (const Figure& f : kFigures) {
        std::optional<double> minutes = MinutesTo(progress, f);
        report +=
            fmt::format("{}{}: designed {:.0f} min, reached {}\n", f.milestone,
                        f.after ? fmt::format(" after {}", f.after) : std::string(),
                        f.designedMinutes, minutes ? fmt::format("{:.1f} min", *minutes) : "never");
    }
    const double gap = progress.LongestGap(kGapHours * 3600.0) / 60.0;
    report += fmt::format("longest gap without a purchase in the first {:.0f} h: {:.1f} min\n",
                          kGapHours, gap);
    EXPECT_LE(gap, kLongestGapMinutes * kSlack) << report;
    // The yard the sale leaves is bought up again from its first zone.
    EXPECT_LE(progress.PlaySinceLastPurchase() / 60.0, kLongestGapMinutes * kSlack)
        << "nothing bought in the last minutes after the sale\n"
        << report;
    for (const Figure& f : kFigures) {
        std::optional<double> minutes = MinutesTo(progress, f);
        ASSERT_TRUE(minutes.has_value()) << f.milestone << " not reached\n" << report;
        EXPECT_GE(*minutes, f.designedMinutes / kSlack) << f.milestone << "\n" << report;
        EXPECT_LE(*minutes, f.designedMinutes * kSlack) << f.milestone << "\n" << report;
    }
}

}  // namespace

}  // namespace bot::test
