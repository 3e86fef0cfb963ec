#include "game/core/economy/EcotableLoader.hpp"
#include "game/core/economy/IncomeFormula.hpp"

#include "unit/economy/EconomyTestData.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <limits>

namespace {

using qf::IncomeFormula;

struct FormulaCase {
    float income, worker, speed, expected;
};

TEST(IncomeFormulaTest, FormulaCountsWholeWorkersOnly) {
    const FormulaCase cases[] = {
        {100, 3, 1.5f, 28.125f},  // 3 × 100 × 1.5 / 16
        {100, 2.9f, 1, 12.5f},    // 2.9 workers earn as 2
        {100, 0.99f, 1, 0},       // below one worker nothing is earned
        {100, 1, 1, 6.25f},      {0, 5, 2, 0}, {400, 12, 2.98f, 894.0f},
    };
    for (const FormulaCase& c : cases) {
        EXPECT_FLOAT_EQ(IncomeFormula::GetFormulaIncome(c.income, c.worker, c.speed), c.expected)
            << c.income << " " << c.worker << " " << c.speed;
    }
}

TEST(IncomeFormulaTest, FormulaIsFormedInFloat) {
    // The same product formed in double and then narrowed gives 211803760.
    EXPECT_EQ(IncomeFormula::GetFormulaIncome(843000000.0f, 3.0f, 1.34f), 211803744.0f);
    // Beyond the float range the product saturates to infinity rather than wrapping.
    EXPECT_EQ(IncomeFormula::GetFormulaIncome(FLT_MAX, 12, 3),
              std::numeric_limits<float>::infinity());
}

// The minimal fixture: per-part income 100·(g+1) at level 1 and 110·(g+1) at level 2, speed 1 at
// level 1 and 1.5 at level 2, workers 1, 2.9 and 3 at levels 1, 2, 3.
class IncomeFormulaMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = qf::EcotableLoader::Load(qf::test::EconomyFixture("minimal.json"));
        lists.BuildFrom(table);
    }

    float ForMap(int map) { return IncomeFormula::GetIncomeForMap(table, lists, State(), map); }
    float FromOther(int map) {
        return IncomeFormula::GetIncomeFromOtherMap(table, lists, State(), map);
    }
    qf::IncomeState State() { return {earning, speed, worker, unlock, numMapUnlocked}; }

    qf::quayForge_Ecotable table;
    qf::EconomyLists lists;
    std::array<int, 6> earning{1, 1, 1, 1, 1, 1};
    std::array<int, 6> speed{1, 1, 1, 1, 1, 1};
    std::array<int, 6> worker{1, 1, 1, 1, 1, 1};
    std::array<int, 6> unlock{1, 0, 0, 1, 0, 0};
    int numMapUnlocked = 1;
};

TEST_F(IncomeFormulaMapTest, ZoneIncomeReadsTheRowOfEachLevel) {
    earning[1] = 2;  // 220 a part
    worker[1] = 3;   // 3 workers
    speed[1] = 2;    // speed 1.5
    unlock[1] = 1;
    EXPECT_FLOAT_EQ(IncomeFormula::GetZoneIncome(table, lists, State(), 1), 3 * 220 * 1.5f / 16);
}

TEST_F(IncomeFormulaMapTest, LockedZonesOfAMapEarnNothing) {
    EXPECT_FLOAT_EQ(ForMap(0), 100.0f / 16);  // zone 0 alone
    unlock[2] = 1;
    EXPECT_FLOAT_EQ(ForMap(0), (100.0f + 300.0f) / 16);
    unlock[1] = 1;
    EXPECT_FLOAT_EQ(ForMap(0), (100.0f + 200.0f + 300.0f) / 16);
    unlock[1] = 2;  // only 1 means unlocked
    EXPECT_FLOAT_EQ(ForMap(0), (100.0f + 300.0f) / 16);
}

TEST_F(IncomeFormulaMapTest, FirstZoneOfAMapCountsEvenWhileTheMapIsLocked) {
    unlock[3] = 0;
    EXPECT_FLOAT_EQ(ForMap(1), 400.0f / 16);
}

TEST_F(IncomeFormulaMapTest, OtherMapsIncome) {
    worker = {3, 3, 3, 3, 3, 3};
    earning = {2, 2, 2, 2, 2, 2};
    speed = {2, 2, 2, 2, 2, 2};
    unlock = {1, 1, 1, 1, 1, 0};
    // One map: nothing comes from elsewhere, exactly.
    EXPECT_EQ(FromOther(0), 0.0f);
    numMapUnlocked = 2;
    EXPECT_FLOAT_EQ(FromOther(0), ForMap(1));
    EXPECT_FLOAT_EQ(FromOther(1), ForMap(0));
    EXPECT_FLOAT_EQ(ForMap(1), 3 * (440 + 550) * 1.5f / 16);
}

TEST_F(IncomeFormulaMapTest, OtherMapsIncomeNeverGoesNegative) {
    // On map 1 with only map 0 counted as unlocked, the other maps earn map 0's income; a
    // subtraction of map 1's own income would turn it negative and drain the money each frame.
    EXPECT_FLOAT_EQ(FromOther(1), ForMap(0));
    numMapUnlocked = 1000000000;  // a damaged save counts only the maps there are
    EXPECT_FLOAT_EQ(FromOther(0), ForMap(1));
}

TEST_F(IncomeFormulaMapTest, LevelsOutsideTheTableReadTheNearestRow) {
    earning[0] = 999;
    worker[0] = -4;
    speed[0] = 50;
    EXPECT_FLOAT_EQ(ForMap(0), 110.0f * 1 * 1.5f / 16);  // last income row, row 0 crew, last speed
    EXPECT_EQ(ForMap(2), 0.0f);
    EXPECT_EQ(ForMap(-1), 0.0f);
}

}  // namespace
