#pragma once
#include "engine/routine/Routine.hpp"
#include "game/yard/traffic/AmbientTrucks.hpp"

namespace qf {

// Four trucks of the scene driving their fixed routes through the yard for atmosphere, each in
// an endless loop that jumps back to its first waypoint.
class EnviController : public AmbientTrucks {
public:
    // One iteration each; every routine starts a fresh copy of itself at its end.
    eng::Routine SetTruck1Path();
    eng::Routine SetTruck2Path();
    eng::Routine SetTruck3Path();
    eng::Routine SetTruck4Path();

    void Start() override;
};

}  // namespace qf
