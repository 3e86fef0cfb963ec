/*
 * Checks when the daily values, the online time and the session reward claims, are kept or
 * restarted, and how the online time grows. The daily cases fill the store and set the clock
 * before they build the managers, because the stored date is compared with the clock at that
 * point. Results are then read from both the loaded state and the store.
 */
#include "tests/unit/state/StateFixture.hpp"

#include <optional>
#include <vector>

namespace qf::test {
namespace {

using DataManagerDaily = StateFixture;

struct DayCase {
    const char* what;
    std::optional<eng::DateTime> stored;  // date of the last reset; nothing when never reset
    eng::DateTime now;
    bool newDay;
};

class DailyCheck : public StateFixture, public testing::WithParamInterface<DayCase> {};

TEST_P(DailyCheck, KeepsTodaysValuesOrRestartsThemOnANewDay) {
    const DayCase& c = GetParam();
    // Without a stored date the keys stay absent, as on a first start.
    if (c.stored) {
        DataManager::SetYear(store, c.stored->year);
        DataManager::SetMonth(store, c.stored->month);
        DataManager::SetDay(store, c.stored->day);
    }
    store.SetFloat("timeOnline", 33.5f);
    store.SetInt("numSRClaimed", 2);
    store.SetInt("isSRClaimed", 1);
    store.SetInt("sessionClaim0", 1);
    store.SetInt("sessionClaim1", 1);
    clock.Set(c.now);
    BuildManagers();

    EXPECT_EQ(engine.log.Contains("New Day"), c.newDay);
    if (c.newDay) {
        EXPECT_EQ(data->state.timeOnline, 0.0f);
        EXPECT_EQ(data->state.numSessionRewardClaimed, 0);
        EXPECT_EQ(data->state.isSessionRewardClaimed, 0);
        EXPECT_EQ(data->state.listSessionClaim, (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(DataManager::GetYear(store), c.now.year);
        EXPECT_EQ(DataManager::GetMonth(store), c.now.month);
        EXPECT_EQ(DataManager::GetDay(store), c.now.day);
        // The restarted values are stored with the new date, so a game killed before its next
        // save does not count yesterday's claims today.
        EXPECT_EQ(store.GetInt("numSRClaimed", -1), 0);
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(store.GetInt("isSRClaimed", -1), 0);
        EXPECT_EQ(store.GetInt("sessionClaim0", -1), 0);
        EXPECT_EQ(store.GetFloat("timeOnline", -1.0f), 0.0f);
    } else {
        EXPECT_EQ(data->state.timeOnline, 33.5f);
        EXPECT_EQ(data->state.numSessionRewardClaimed, 2);
        EXPECT_EQ(data->state.isSessionRewardClaimed, 1);
        // Only the first two claims were stored, so the missing third one loads as 0.
        EXPECT_EQ(data->state.listSessionClaim, (std::vector<int>{1, 1, 0}));
        EXPECT_EQ(DataManager::GetDay(store), c.stored->day);
    }
}

// The stored day number is higher than today's in two rows with opposite results. From 5 March
// back to 3 March is no new day, but from 28 February to 3 March is one, so the month has to be
// compared before the day.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyCheck,
    testing::Values(
        DayCase{"never reset", std::nullopt, {2026, 3, 3, 9, 0, 0, 0}, true},
        DayCase{"same day", eng::DateTime{2026, 3, 3}, {2026, 3, 3, 23, 59, 59, 999}, false},
        DayCase{"next day", eng::DateTime{2026, 3, 3}, {2026, 3, 4, 0, 0, 0, 1}, true},
        DayCase{"new year", eng::DateTime{2025, 12, 31}, {2026, 1, 1, 0, 0, 0, 0}, true},
        DayCase{"clock set back", eng::DateTime{2026, 3, 5}, {2026, 3, 3, 12, 0, 0, 0}, false},
        DayCase{"earlier month", eng::DateTime{2026, 2, 28}, {2026, 3, 3, 12, 0, 0, 0}, true}),
    [](const testing::TestParamInfo<DayCase>& info) {
        // Test names may not contain spaces, so "same day" becomes "same_day".
        std::string name = info.param.what;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(DataManagerDaily, TimeOnlineCountsFrameTimeOnlyWhileNoRewardWaits) {
    BuildManagers();
    data->LoadData();
    StepSeconds(2.0);
    EXPECT_NEAR(data->state.timeOnline, 2.0f, 1e-3f);
    data->state.isSessionRewardClaimed = 1;
    StepSeconds(3.0);
    EXPECT_NEAR(data->state.timeOnline, 2.0f, 1e-3f);
    data->state.isSessionRewardClaimed = 0;
    // At double speed one stepped second adds 2, and the three seconds with a reward waiting added
    // nothing: 2 + 0 + 2 = 4.
    engine.time.timeScale = 2.0f;
    StepSeconds(1.0);
    EXPECT_NEAR(data->state.timeOnline, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace qf::test
