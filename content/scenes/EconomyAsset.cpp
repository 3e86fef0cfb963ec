/*
 * Reads the economy table afresh on each call and returns it as shared, read-only data.
 */
#include "content/scenes/EconomyAsset.hpp"

#include "content/scenes/AssetPath.hpp"
#include "game/core/economy/EcotableLoader.hpp"

namespace content {

std::shared_ptr<const qf::quayForge_Ecotable> LoadEconomyTable() {
    return std::make_shared<const qf::quayForge_Ecotable>(
        qf::EcotableLoader::Load(AssetPath::Of("economy/ecotable.json")));
}

}  // namespace content
