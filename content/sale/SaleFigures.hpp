#pragma once
#include "content/yard/YardLayout.hpp"
#include "engine/scene/Prefab.hpp"

namespace qf {

// The people of the sale yard as templates: the tester at the test place, the customer who buys
// a ship, and the workers who celebrate a launch; and the push boat that brings a ship in.
class SaleFigures {
public:
    // Walking speed of customers, in scene units per second: the ships' own, so a customer
    // reaches the test place as its ship is ready to leave.
    static constexpr float kCustomerSpeed = 2.5f;

    static eng::Prefab Tester();
    static eng::Prefab Customer(float speed = kCustomerSpeed);
    static eng::Prefab CelebWorker(const YardPalette& palette);
    // side: +1 pushes from the ship's +x side towards -x, -1 from its -x side towards +x.
    static eng::Prefab PushBoat(float side);
};

}  // namespace qf
