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
    static constexpr float kCustomerSpeed = 3.0f;

    static eng::Prefab Tester();
    static eng::Prefab Customer(float speed = kCustomerSpeed);
    static eng::Prefab CelebWorker(const YardPalette& palette);
    // side: +1 alongside the ship's starboard (+x) quarter, -1 alongside its port quarter.
    static eng::Prefab PushBoat(float side);
};

}  // namespace qf
