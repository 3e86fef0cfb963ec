#pragma once
#include "tests/support/GameFixture.hpp"

#include <string>
#include <vector>

namespace qf {
class DecorController;
class StruckController;
class TransportCarController;
class TruckController;
}  // namespace qf

namespace qf::test {

// The real yard of map 0 headless, with what a save holds set before it loads: the road of a
// ship from its last claimed part through the crane to the launch.
class RoadFixture : public GameFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override;

    // Writes the values, then loads the yard of map 0 and runs its first frame.
    void StartYard(const std::vector<std::pair<std::string, int>>& saved = {});

    TruckController* Trucks() const;
    StruckController* Crane(int zone) const;
    TransportCarController* Truck(int zone) const;
    DecorController* Copy(int zone, int piece) const;
    int Delivered(int zone) const;
    int PieceCount(int zone) const;
    bool HullShown(int zone) const;
    long LogCount(const std::string& line) const;
};

}  // namespace qf::test
