#pragma once
#include "content/yard/ShipBlueprint.hpp"
#include "engine/scene/Prefab.hpp"

namespace qf {

// A zone's completed ship as a template: the finished hull with its decor, the spray it throws
// while leaving the zone, its test bar and the inspection that runs over it during the test.
class CompletedShipTemplate {
public:
    // Scene units per second, for the ships and the customers who buy them alike.
    static constexpr float kSpeed = 3.0f;
    // facingYaw: the yard camera's heading, which the bar, the glass and the board face.
    static eng::Prefab Make(const ShipBlueprint& ship, float facingYaw, float speed = kSpeed);
};

}  // namespace qf
