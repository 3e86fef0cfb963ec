#pragma once
#include "content/ui/Hud.hpp"

namespace eng {
class Engine;
}

namespace qf {
class GameUIManager;
}

namespace content {

// Builds the name plates over the workshops and the sale yard, with their next-goal arrows, on
// a canvas of their own under the HUD.
class YardTagsBuilder {
public:
    static void Build(eng::Engine& engine, const HudWorld& world, qf::GameUIManager* ui);
};

}  // namespace content
