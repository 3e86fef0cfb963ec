#pragma once
#include "game/core/ShipData.hpp"

#include <memory>

namespace content {

// The ship types the first launch records: one per zone of a map, all unlocked. The hulls
// themselves are templates of the yard content; the loading scene needs only the lock states.
std::shared_ptr<qf::ShipData> ShipTypes();

}  // namespace content
