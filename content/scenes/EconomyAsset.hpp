#pragma once
#include "game/core/economy/quayForge_Ecotable.hpp"

#include <memory>

namespace content {

// The economy table read from assets/economy/ecotable.json. A malformed file throws the
// loader's error, which names the file, sheet, row and field: the yard cannot start without it.
std::shared_ptr<const qf::quayForge_Ecotable> LoadEconomyTable();

}  // namespace content
