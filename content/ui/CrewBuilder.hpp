#pragma once
#include "content/ui/Hud.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <glm/vec3.hpp>

namespace eng {
class Engine;
}

namespace qf {
class DataManager;
class OperatorManager;
class PopupUpgrade;
}  // namespace qf

namespace content {

// The crew of the yard: the OperatorManager with a workshop controller on each workshop, a zone
// controller on each zone's lock, and the four captain slots of the map.
class CrewBuilder {
public:
    static constexpr int kCaptainSlots = 4;
    // Where a captain stands from its workshop or the sale house.
    static constexpr glm::vec3 kForemanOffset{-6.4f, 0.0f, 4.0f};
    static constexpr glm::vec3 kSaleCaptainOffset{5.6f, 0.0f, 1.0f};
    static qf::OperatorManager* Build(eng::Engine& engine, const HudWorld& world,
                                      const eng::WeakRef<qf::YardHud>& hud,
                                      qf::PopupUpgrade* zonePopup, qf::DataManager* data);
};

}  // namespace content
