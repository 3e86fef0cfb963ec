#pragma once
#include <functional>

namespace eng {
class GameObject;
}

namespace qf {

// What the test offers ask of the sale yard. The scene wires them; unset, there is no ship
// under test and the test speed stays as it is.
struct AdsSaleHooks {
    // The completed ship now under test, or null.
    std::function<eng::GameObject*()> shipUnderTest;
    // That ship's test is still running.
    std::function<bool(eng::GameObject* ship)> isTesting;
    // Ends that ship's test at once and sends it on to its sale.
    std::function<void(eng::GameObject* ship)> completeTest;
    // The sale yard's test-speed multiplier (2 during the booster, 1 after), applied at once.
    std::function<void(float factor)> setTestSpeedBooster;
};

}  // namespace qf
