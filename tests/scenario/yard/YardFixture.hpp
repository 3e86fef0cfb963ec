#pragma once
#include "content/yard/ShipBlueprint.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"
#include "tests/support/GameFixture.hpp"

#include <array>
#include <memory>
#include <vector>

namespace qf {
class WorkerController;
}  // namespace qf

namespace qf::test {

// A small yard on one screen: the managers in their start-up order, a camera, the pools, one
// hull template per zone (from `ships`) and the yard worker, over a little economy table where
// every level pays 100 a part at speed 1 unless a test changes it.
class YardFixture : public GameFixture {
protected:
    static constexpr int kSceneIndex = 1;

    YardFixture();

    void PrepareEngine(eng::Engine& fresh) override;
    // Loads the yard (the scene's Start runs at the next frame).
    void StartYard();
    // Builds more of the yard at the end of the scene's builder (the sale yard, say).
    virtual void BuildExtra(eng::Engine& /*e*/, GameManager* /*game*/) {}

    WorkerController* Worker(int zone, int i) const;

    quayForge_Ecotable table;
    std::array<ShipBlueprint, 3> ships;
    // Store values written before the yard loads (the tutorial finished by default).
    std::vector<std::pair<std::string, int>> savedInts{{"tutorialStep", 4}};
    // What the hooks of the yard saw.
    std::vector<int> decorRequests;
    std::vector<int> launches;
};

}  // namespace qf::test
