#include "game/core/DataManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/yard/YardSummary.hpp"
#include "tests/scenario/road/RoadFixture.hpp"

#include <functional>
#include <string>

namespace qf::test {
namespace {

constexpr int kAllParts = 1000;

// Closed on the construction side of the road, before the sale yard has the ship: loaded
// again, the real yard finishes, launches and sells that ship exactly once.
class SavedRoad;

struct SavedStep {
    const char* name;
    std::function<bool(SavedRoad&)> reached;
};

class SavedRoad : public RoadFixture, public ::testing::WithParamInterface<SavedStep> {
public:
    using RoadFixture::Delivered;
    using RoadFixture::LogCount;
};

long long Sold() {
    const YardSummary* summary = YardSummary::Instance();
    return summary ? summary->shipsSold : 0;
}

long long Launched() {
    const YardSummary* summary = YardSummary::Instance();
    return summary ? summary->shipsLaunched : 0;
}

TEST_P(SavedRoad, SellsTheShipOnce) {
    // Every part claimed and built: the crane brings the decor from the first piece on.
    StartYard({{"numPartCompleted0", kAllParts}, {"zoneFinish0", 1}});
    StepUntil([&] { return GetParam().reached(*this); }, 120.0);
    const long long launchedBefore = Launched();
    Restart();
    LoadScene(1);
    StepFrames(1);
    StepUntil([] { return Sold() == 1; }, 300.0);
    EXPECT_EQ(Sold(), 1);
    EXPECT_EQ(launchedBefore + Launched(), 1);
    // The road is clear again, and no second ship follows from the one hull.
    StepUntil(
        [&] {
            return SaleManager::Instance()->Ships().empty() &&
                   Data()->state.isParkingAvailable == 1;
        },
        60.0);
    EXPECT_TRUE(SaleManager::Instance()->Ships().empty());
    EXPECT_EQ(Data()->state.listZoneIsAvailable[0], 1);
    EXPECT_EQ(launchedBefore + Launched(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SavedRoad,
    ::testing::Values(SavedStep{"midDelivery", [](SavedRoad& t) { return t.Delivered(0) == 1; }},
                      SavedStep{"duringTheCoinBurst",
                                [](SavedRoad& t) { return t.LogCount("new ship") == 1; }}),
    [](const ::testing::TestParamInfo<SavedStep>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf::test
