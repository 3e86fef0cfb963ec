/*
 * Builds a new ship list on each call, with every idship equal to its position so that an id can
 * index the list.
 */
#include "content/scenes/ShipTypes.hpp"

#include "game/core/DataManager.hpp"

namespace content {

std::shared_ptr<qf::ShipData> ShipTypes() {
    auto data = std::make_shared<qf::ShipData>();
    data->ship.resize(qf::DataManager::kZonesPerMap);
    for (size_t i = 0; i < data->ship.size(); ++i) {
        data->ship[i].idship = static_cast<int>(i);
        data->ship[i].typeUnlock = qf::TypeUnlockShip::Unlock;
    }
    return data;
}

}  // namespace content
