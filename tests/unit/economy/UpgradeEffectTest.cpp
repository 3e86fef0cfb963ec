/*
 * Checks the short text that tells a player what an upgrade purchase brings. A hand-built table
 * and matching lists replace the loaded game data, so each expected text can be worked out from a
 * few numbers. Zone upgrades run as named parameter cases over one fixture, while sale upgrades,
 * which are looked up by map, have a test of their own.
 */
#include "game/upgrades/UpgradeEffect.hpp"

#include <gtest/gtest.h>

namespace {

using qf::UpgradeKind;

struct EffectCase {
    const char* name;
    UpgradeKind kind;
    int level;
    int count;
    const char* text;
};

class UpgradeEffectTest : public ::testing::TestWithParam<EffectCase> {
protected:
    void SetUp() override {
        // Only whole workers count: levels 0 to 2 all give one worker, level 3 gives two and level
        // 4 three. That is why level 0 is three levels away from a gain.
        for (const float w : {1.0f, 1.5f, 1.75f, 2.0f, 3.0f}) {
            qf::UpgradeWorker row;
            row.worker = w;
            table.Upgrade_Worker.push_back(row);
        }
        // The repeated 1.21 makes the step from level 2 to 3 worth nothing, which must yield an
        // empty text rather than "+0%".
        for (const float s : {1.0f, 1.1f, 1.21f, 1.21f, 1.5f}) {
            qf::UpgradeSpeed row;
            row.speed = s;
            table.Upgrade_Speed.push_back(row);
        }
        // The amounts come from the lists below, so default rows are enough here. Five of them
        // match the other sheets and make level 4 the top.
        table.Upgrade_Income.resize(5);
        // Zone 1 of map 0 (column 1) earns 10, 30, 60, 100, 1600 a part.
        lists.listUpgradeIncome = {{5, 10}, {5, 30}, {5, 60}, {5, 100}, {5, 1600}};
    }

    qf::quayForge_Ecotable table;
    qf::EconomyLists lists;
};

TEST_P(UpgradeEffectTest, SaysWhatTheOfferedLevelsGive) {
    const EffectCase& c = GetParam();
    // The zone is fixed at 1. Column 0 is a constant 5, so reading the wrong column would show no
    // gain at all.
    EXPECT_EQ(qf::UpgradeEffect::Text(table, lists, c.kind, 1, c.level, c.count), c.text);
}

// A count past the top is cut there: from level 2, 50 levels end at level 4, and 1600 - 60 = 1540
// reads as "1.5K". The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeEffectTest,
    ::testing::Values(
        EffectCase{"WorkerReachedNow", UpgradeKind::Workers, 2, 1, "+1 worker"},
        EffectCase{"WorkersOverSeveralLevels", UpgradeKind::Workers, 0, 4, "+2 workers"},
        EffectCase{"WorkerStillLevelsAway", UpgradeKind::Workers, 0, 1, "+1 worker in 3 lvls"},
        EffectCase{"OneLevelAway", UpgradeKind::Workers, 1, 1, "+1 worker in 2 lvls"},
        EffectCase{"SpeedInPercent", UpgradeKind::Speed, 0, 1, "+10% speed"},
        EffectCase{"SpeedOverTwoLevels", UpgradeKind::Speed, 0, 2, "+21% speed"},
        EffectCase{"FlatSpeedSaysNothing", UpgradeKind::Speed, 2, 1, ""},
        EffectCase{"EarningPerPart", UpgradeKind::Earning, 0, 1, "+20 a part"},
        EffectCase{"EarningInTheGameFormat", UpgradeKind::Earning, 3, 1, "+1.5K a part"},
        EffectCase{"CountPastTheTopStopsThere", UpgradeKind::Earning, 2, 50, "+1.5K a part"},
        EffectCase{"TopLevelGivesNothing", UpgradeKind::Earning, 4, 1, ""},
        EffectCase{"NegativeLevelGivesNothing", UpgradeKind::Speed, -1, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeEffectSaleTest, PriceAndTestSpeed) {
    qf::quayForge_Ecotable table;
    for (const float s : {1.0f, 1.25f}) {
        qf::UpgradeSpeedTest row;
        row.speed = s;
        table.Upgrade_Speed_Test.push_back(row);
    }
    table.Upgrade_Income_Test.resize(2);
    qf::EconomyLists lists;
    lists.listSalePriceIncome = {{1000, 2000}, {1350, 2600}};
    EXPECT_EQ(qf::UpgradeEffect::SaleText(table, lists, false, 0, 0, 1), "+25% test speed");
    EXPECT_EQ(qf::UpgradeEffect::SaleText(table, lists, true, 0, 0, 1), "+350 a ship");
    // Map 1 at level 0 can rise by one level only, so ten offered levels still give 2600 - 2000 =
    // 600.
    EXPECT_EQ(qf::UpgradeEffect::SaleText(table, lists, true, 1, 0, 10), "+600 a ship");
    EXPECT_EQ(qf::UpgradeEffect::SaleText(table, lists, true, 1, 1, 1), "");
}

}  // namespace
