#pragma once
#include "content/yard/ShipBlueprint.hpp"
#include "engine/scene/Prefab.hpp"

namespace qf {

// A zone's completed ship as a template: the finished hull with its decor, the spray it throws
// while leaving the zone, its test bar and the inspection that runs over it during the test.
class CompletedShipTemplate {
public:
    // Scene units per second, for the ships and the customers who buy them alike.
    static constexpr float kSpeed = 2.5f;
    // Turned so that the bars, the glass and the board face the yard camera.
    static constexpr float kFacingYaw = 35.0f;

    static eng::Prefab Make(const ShipBlueprint& ship, float speed = kSpeed);
};

}  // namespace qf
