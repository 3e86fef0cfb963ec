#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace qf {

// A zone's delivery truck: it drives in along the zone's waypoints, waits at the crane while a
// copy of the next decor piece stands at the dock, and drives out once the hook has the piece.
class TransportCarController : public eng::Component {
public:
    static constexpr float kApproachSeconds = 1.0f;
    static constexpr float kApproachWait = 2.0f;
    static constexpr float kLastLegSeconds = 2.0f;
    static constexpr float kCraneDelay = 3.0f;
    static constexpr float kReturnSeconds = 3.0f;

    std::vector<glm::vec3> listTruckPath;
    std::vector<glm::vec3> listTruckTransportPath;
    std::vector<glm::vec3> listTruckReturnPath;
    // No delivery under way. True from the start: a delivery may be asked for while the game
    // loads, before this truck has started.
    bool isfinishloop = true;

    // Starts the delivery of the zone's next decor piece, unless one is under way.
    void TransportDecor(int workZone);
    // The hook has the piece: the truck drives back out along its waypoints.
    void TruckReturn(int workZone);

    eng::Routine CoWaitGetDecor(int zone);
    eng::Routine CoWaitTransprortDecor(int zone, float seconds);

private:
    void Drive(const std::vector<glm::vec3>& points, float seconds);
};

}  // namespace qf
