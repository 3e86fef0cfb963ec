/*
 * Switches the looks of a yard part's stages on or off from the saved level and the zone's unlock
 * flag. Update compares both with the values last applied, and Refresh goes through the stages
 * again only when one differs. Refresh stores those values first, so one change leads to one pass.
 */
#include "game/yard/YardGrowth.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"

namespace qf {

namespace {

int GlobalZone(int zone) {
    const LoadingManager* loading = LoadingManager::Instance();
    return (loading ? loading->currentMap : 0) * DataManager::kZonesPerMap + zone;
}

}  // namespace

int YardGrowth::Level() const {
    const DataManager* data = DataManager::Instance();
    if (!data) {
        // With no data the level reads 0, so stages from level 1 up stay hidden until Update sees
        // a real level.
        return 0;
    }
    if (zone < 0) {
        return data->state.numLevel;
    }
    const auto g = static_cast<size_t>(GlobalZone(zone));
    return g < data->state.listLevelEarning.size() ? data->state.listLevelEarning[g] : 0;
}

bool YardGrowth::Open() const {
    if (zone <= 0) {
        return true;  // the yard, and a map's first zone, are always open
    }
    const DataManager* data = DataManager::Instance();
    const auto g = static_cast<size_t>(GlobalZone(zone));
    return data && g < data->state.listOperatorUnlock.size() &&
           data->state.listOperatorUnlock[g] == 1;
}

// Tests each stage on its own, so the list needs no sorting: levels 1, 10 and 5 at level 6 give 2.
// Whether the zone is open plays no part here.
int YardGrowth::Reached(const std::vector<Stage>& stages, int level) {
    int n = 0;
    for (const Stage& s : stages) {
        n += level >= s.level ? 1 : 0;
    }
    return n;
}

void YardGrowth::Start() {
    Refresh();
}

void YardGrowth::Update() {
    if (Level() != seenLevel || Open() != seenOpen) {
        Refresh();
    }
}

void YardGrowth::Refresh() {
    seenLevel = Level();
    seenOpen = Open();
    shown = 0;
    for (const Stage& s : stages) {
        const bool on = seenOpen && seenLevel >= s.level;
        if (s.look) {
            s.look->SetActive(on);
        }
        shown += on ? 1 : 0;
    }
}

}  // namespace qf
