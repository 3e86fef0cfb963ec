#pragma once
#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace qf {

// A work zone's locked and unlocked looks: a fence with a padlock (whose animator plays "idle",
// "lock_ready" and "pause") while the zone is for sale, the open slipway once it is bought.
class ZoneLook : public eng::Component {
public:
    int zone = 0;  // of the current map, 0..2
    eng::GameObject* lockedLook = nullptr;
    eng::GameObject* unlockedLook = nullptr;
    eng::GameObject* lockObject = nullptr;
    eng::Animator* lockAnimator = nullptr;

    void SetUnlocked(bool unlocked);
    bool IsUnlocked() const { return unlocked; }
    // Shows the look of the saved unlock flag (the first zone of a map is always open).
    void Refresh();

    void Start() override;

private:
    bool unlocked = false;
};

}  // namespace qf
