#pragma once
#include "content/yard/YardLayout.hpp"

#include <glm/vec3.hpp>

namespace qf {

// Lays out one work zone around its hull, the same way on every map: workshop behind the stern,
// crane on its rails and decor dock on the far side, the truck lane beyond.
class YardZonePlanner {
public:
    // Half the height of the crane hook's block (and of its collider).
    static constexpr float kHookHalfHeight = 0.175f;

    static ZoneLayout Plan(glm::vec3 shipPosition, const ShipBlueprint& ship);
    // The slipway pad, the truck lane and the lane's road marks of a zone.
    static void AddZoneGround(const ZoneLayout& zone, const YardPalette& palette,
                              std::vector<GroundRect>& ground);
};

}  // namespace qf
