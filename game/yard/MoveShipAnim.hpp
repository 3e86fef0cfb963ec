#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// Ends a ship animation: the animated ship is hidden and put back at its parent's origin.
class MoveShipAnim : public eng::Component {
public:
    // Called by the animation's last event.
    void EndAnim();
};

}  // namespace qf
