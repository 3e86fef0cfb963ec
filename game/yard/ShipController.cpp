/*
 * Switches the hull's part objects on and off as a group, leaving the claimed and built counters
 * alone.
 */
#include "game/yard/ShipController.hpp"

#include "engine/scene/GameObject.hpp"

namespace qf {

int ShipController::VisiblePartCount() const {
    int n = 0;
    for (const eng::GameObject* part : listPillarObject) {
        n += part->ActiveSelf() ? 1 : 0;
    }
    return n;
}

void ShipController::HideAllParts() {
    for (eng::GameObject* part : listPillarObject) {
        part->SetActive(false);
    }
    if (highPathObject) {
        highPathObject->SetActive(false);
    }
}

// This only turns parts on, so parts already visible from count upward stay visible. With 5 parts,
// a count of 8 shows all 5 and a count of 0 shows none.
void ShipController::ShowPartsBelow(int count) {
    for (int i = 0; i < count && i < PartCount(); ++i) {
        listPillarObject[static_cast<size_t>(i)]->SetActive(true);
    }
}

}  // namespace qf
