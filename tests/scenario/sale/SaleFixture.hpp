#pragma once
#include "tests/scenario/yard/YardFixture.hpp"

#include <vector>

namespace qf {
class SaleManager;
class ShipComController;
}  // namespace qf

namespace qf::test {

// The small yard with its sale yard: waiting points 20 apart at z = 10, gates at z = 14, the
// test place at (60, 0, 20), customers walking 15 units to it, a short sail route, and a sale
// table where a test lasts 20 s at speed 1 and a sale pays a million (far above the parts).
class SaleFixture : public YardFixture {
protected:
    static constexpr float kTestingTime = 20.0f;
    static constexpr double kSalePrice = 1.0e6;

    SaleFixture();
    void BuildExtra(eng::Engine& e, GameManager* game) override;

    SaleManager* Sale() const;
    // The zone's ship is launched as the crane does it: the zone is held until its ship leaves.
    void Launch(int zone);
    // The completed ship of the zone in the yard, or null.
    ShipComController* ShipOf(int zone) const;
    long long ShipsSold() const;
    // Quits (saving), starts a new engine over the save and loads the yard again.
    void SaveAndReload();
};

}  // namespace qf::test
