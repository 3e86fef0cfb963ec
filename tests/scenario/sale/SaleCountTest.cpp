#include "content/scenes/RegisterScenes.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/sale/ShipComController.hpp"
#include "game/yard/YardSummary.hpp"
#include "tests/scenario/road/RoadFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace qf::test {
namespace {

// Map 0 with its three zones open, ten workers and speed level 90 in each: ships come to the
// sale yard faster than its one test place sells them, so every zone has a ship waiting most
// of the time and a zone's next ship often waits while its last one is in the sale.
const std::vector<std::pair<std::string, int>> kBusyYard = {
    {"operatorUnlock1", 1}, {"operatorUnlock2", 1}, {"levelWorker0", 82}, {"levelWorker1", 82},
    {"levelWorker2", 82},   {"levelSpeed0", 90},    {"levelSpeed1", 90},  {"levelSpeed2", 90},
};

// What a sale pays in this yard: far above all the parts earn in the run, and a power of two,
// so the money saved as a 32-bit float still counts the sales exactly.
constexpr double kSalePrice = 1073741824.0;
constexpr int kReloads = 30;

class SaleCountTest : public RoadFixture {
protected:
    void Load() {
        LoadScene(content::SceneIndex::kYardMap0);
        SetSalePrice();
        StepFrames(1);
    }

    void SetSalePrice() {
        for (std::vector<float>& level : Data()->listSalePriceIncome) {
            for (float& price : level) {
                price = static_cast<float>(kSalePrice);
            }
        }
    }

    // Plays on, counting by zone each ship whose price is paid.
    void Play(double seconds) {
        const double until = Now() + seconds;
        while (Now() < until) {
            StepFrames(1);
            std::erase_if(paid, [](const eng::WeakRef<ShipComController>& s) { return !s; });
            for (ShipComController* ship : SaleManager::Instance()->Ships()) {
                if (!ship->IsPaid() || Counted(ship)) {
                    continue;
                }
                paid.emplace_back(ship);
                paidByZone[static_cast<size_t>(ship->zone)] += 1;
            }
        }
    }

    bool Counted(const ShipComController* ship) const {
        for (const auto& s : paid) {
            if (s.Get() == ship) {
                return true;
            }
        }
        return false;
    }

    // The session's figures go into the run's before it ends.
    void EndSession() {
        const YardSummary* summary = YardSummary::Instance();
        launched += summary->shipsLaunched;
        sold += summary->shipsSold;
    }

    std::vector<eng::WeakRef<ShipComController>> paid;
    std::array<long long, 3> paidByZone{};
    long long launched = 0;
    long long sold = 0;
};

// Saved and loaded again 30 times at random moments of a busy yard, every ship launched is sold
// once and paid for once, and every zone gets its turn at the test place.
TEST_F(SaleCountTest, EveryLaunchedShipIsSoldOnce) {
    StartYard(kBusyYard);
    SetSalePrice();
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> moment(5.0, 90.0);
    int heldByNextShip = 0;
    for (int reload = 0; reload < kReloads; ++reload) {
        Play(moment(random));
        const DataManager* data = Data();
        // The moment the old save could not tell apart from a sale ship still in its zone.
        heldByNextShip +=
            data->state.isParkingAvailable == 0 && data->state.isSaleShipLeftZone == 1 &&
            data->state.listZoneIsAvailable[static_cast<size_t>(data->state.currentSaleZone)] == 0;
        EndSession();
        Restart(true);
        Load();
    }
    Play(30.0);
    EndSession();

    long long unpaid = 0;
    for (const ShipComController* ship : SaleManager::Instance()->Ships()) {
        unpaid += ship->IsPaid() ? 0 : 1;
    }
    const long long paidShips = paidByZone[0] + paidByZone[1] + paidByZone[2];
    ASSERT_GT(sold, 15);
    EXPECT_GT(heldByNextShip, 0);
    EXPECT_EQ(launched, sold + unpaid);
    EXPECT_EQ(paidShips, sold);
    EXPECT_EQ(static_cast<long long>(std::floor(Ui()->state.moneyTotal / kSalePrice)), sold);
    for (size_t zone = 0; zone < paidByZone.size(); ++zone) {
        EXPECT_GE(paidByZone[zone] * 5, sold) << "zone " << zone << " had too few turns";
    }
}

}  // namespace
}  // namespace qf::test
