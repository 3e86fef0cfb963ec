#pragma once
#include "content/ui/Hud.hpp"

namespace eng {
class Engine;
}

namespace qf {
class OperatorManager;
}

namespace content {

// The crew of the yard: the OperatorManager with a workshop controller on each workshop, a zone
// controller on each zone's lock, and the four captain slots of the map.
class CrewBuilder {
public:
    static constexpr int kCaptainSlots = 4;
    static qf::OperatorManager* Build(eng::Engine& engine, const HudWorld& world);
};

}  // namespace content
