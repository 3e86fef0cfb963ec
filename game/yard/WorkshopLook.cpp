/*
 * Picks a mesh from looks by the zone's saved earning level and puts it on the model, at Start and
 * on each later call of Refresh.
 */
#include "game/yard/WorkshopLook.hpp"

#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"

#include <algorithm>

namespace qf {

// Integer division moves the index on at each multiple of 40: with 3 looks, level 39 gives 0, 40
// gives 1, and 200 gives 5, clamped to 2. A count of 0 gives 0.
int WorkshopLook::LookIndex(int level, int count) {
    return std::clamp(level / kLevelsPerLook, 0, std::max(0, count - 1));
}

void WorkshopLook::Start() {
    Refresh();
}

void WorkshopLook::Refresh() {
    const DataManager* data = DataManager::Instance();
    if (!model || looks.empty() || !data || data->state.listLevelEarning.empty()) {
        return;
    }
    const LoadingManager* loading = LoadingManager::Instance();
    int g = (loading ? loading->currentMap : 0) * DataManager::kZonesPerMap + zone;
    current = LookIndex(data->state.listLevelEarning[static_cast<size_t>(g)],
                        static_cast<int>(looks.size()));
    auto* renderer = model->GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        renderer = model->AddComponent<eng::MeshRenderer>();
    }
    renderer->mesh = looks[static_cast<size_t>(current)];
}

}  // namespace qf
