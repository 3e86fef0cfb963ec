#pragma once
#include <functional>

namespace eng {
class GameObject;
}

namespace qf {

// The construction yard's calls into the parts of the yard that sit beside it: the crane and
// decor delivery, the sale yard, the captains, the workshops and the tutorial. The scene wires
// them; an unset hook does nothing (or adds no boost), so a yard without those parts still runs.
struct YardHooks {
    // The zone's truck brings the next decor piece (ignored while a delivery is under way).
    std::function<void(int zone)> transportDecor;
    // Every decor piece is on the ship: the crane holds it ready for launch.
    std::function<void(int zone)> decorComplete;
    // The last decor piece is on the zone's ship: one more ship will come to the sale yard.
    std::function<void(int zone)> shipReady;
    // The launched ship is handed to the sale yard.
    std::function<void(int zone)> shipLaunched;
    // Fractions added by the zone's captain to the speed factor and the income multiplier.
    std::function<float(int zone)> captainSpeedBoost;
    std::function<float(int zone)> captainIncomeBoost;
    // A worker of the zone looks for its next part (the workshop is busy again).
    std::function<void(int zone)> workStarted;
    // A worker came back from its first lesson trip: the tutorial shows its next panel.
    std::function<void()> tutorialWorkerBack;
    // A press on the yard closes the zone and sale upgrade popups.
    std::function<void()> closeUpgradePopups;
};

}  // namespace qf
