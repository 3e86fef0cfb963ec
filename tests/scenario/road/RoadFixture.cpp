/*
 * Writes integer settings to the store, loads the map 0 yard over them and runs one frame, then
 * lets tests read a zone's crane, truck, decor copies and hull through the yard's shared objects.
 * The lookups dereference those objects unguarded, so a yard scene has to be loaded before they
 * are called. Zone numbers are used as plain indices from 0.
 */
#include "tests/scenario/road/RoadFixture.hpp"

#include "content/scenes/RegisterScenes.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/crane/DecorController.hpp"
#include "game/yard/crane/StruckController.hpp"
#include "game/yard/crane/TransportCarController.hpp"
#include "game/yard/crane/TruckController.hpp"

#include <algorithm>

namespace qf::test {

void RoadFixture::PrepareEngine(eng::Engine& fresh) {
    content::RegisterScenes(fresh);
    fresh.log.Capture(true, false);
}

void RoadFixture::StartYard(const std::vector<std::pair<std::string, int>>& saved) {
    // Written ahead of the caller's values, so an entry for the same key in `saved` replaces this
    // 4.
    store->SetInt("tutorialStep", 4);
    for (const auto& [key, value] : saved) {
        store->SetInt(key, value);
    }
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(1);
}

TruckController* RoadFixture::Trucks() const {
    return TruckController::Instance();
}
StruckController* RoadFixture::Crane(int zone) const {
    return Trucks()->Crane(zone);
}
TransportCarController* RoadFixture::Truck(int zone) const {
    return Trucks()->Truck(zone);
}

DecorController* RoadFixture::Copy(int zone, int piece) const {
    const auto& copies = Game()->listListDecorTransportObject[static_cast<size_t>(zone)];
    // A piece outside the list throws here, whereas the zone index above is unchecked and must be
    // valid.
    return copies.at(static_cast<size_t>(piece))->GetComponent<DecorController>();
}

int RoadFixture::Delivered(int zone) const {
    return Game()->listNumPartDecorCompleted[static_cast<size_t>(zone)];
}

int RoadFixture::PieceCount(int zone) const {
    return static_cast<int>(Game()->listListDecorObject[static_cast<size_t>(zone)].size());
}

bool RoadFixture::HullShown(int zone) const {
    return Ship(zone)->gameObject->transform.GetChild(0)->gameObject->ActiveSelf();
}

long RoadFixture::LogCount(const std::string& line) const {
    // Counts whole lines equal to the text, not lines containing it, and relies on the capture
    // switched on in PrepareEngine.
    return std::count(engine->log.lines.begin(), engine->log.lines.end(), line);
}

}  // namespace qf::test
