#pragma once
#include "game/core/Ship.hpp"

#include <vector>

namespace qf {

// The ship types of a map, one record per zone in zone order.
struct ShipData {
    std::vector<Ship> ship;
};

}  // namespace qf
