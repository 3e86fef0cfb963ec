#pragma once
#include "engine/scene/Prefab.hpp"
#include "game/core/TypeUnlockShip.hpp"

namespace qf {

// One ship type of a zone: the hull built there and its lock state.
struct Ship {
    // The record's position in ShipData::ship; written at first launch.
    int idship = 0;
    // The hull that is built in the zone.
    eng::Prefab ShipModel;  // NOLINT(readability-identifier-naming): the asset's field name
    // Authored part counts; the build follows the hull's own thresholds instead.
    int numFinishSanGoLow = 0;
    int numFinishSanGoHigh = 0;
    int numFinishVoTauLow = 0;
    int numFinishVoTauHigh = 0;
    int numFinishSanTau = 0;
    TypeUnlockShip typeUnlock = TypeUnlockShip::Unlock;
};

}  // namespace qf
