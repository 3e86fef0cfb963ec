#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/PressTimedComponent.hpp"
#include "game/core/YardHud.hpp"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace qf {

class DataManager;

class PopupUpgrade;

// The tappable ground of one work zone (1..3): shows its locked or unlocked look and opens the
// zone popup with the unlock panel while the zone is locked.
class ZoneController : public PressTimedComponent {
public:
    // The zone popup it opens and the save's manager, handed by the crew's builder.
    eng::WeakRef<PopupUpgrade> zonePopup;
    eng::WeakRef<DataManager> dataManager;

    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    // Presses of this length or longer are camera drags, not taps.
    static constexpr float kTapSeconds = 0.25f;
    static constexpr float kSlideSeconds = 0.5f;

    int zone = 1;
    bool isUnlock = false;
    bool isOpen = false;
    bool isReadyUnlock = false;
    // The padlock, with the states "idle", "lock_ready" and "unlock".
    eng::Animator* lockObject = nullptr;
    // The two looks; children 0 (unlocked) and 1 (locked) when unset.
    eng::GameObject* unlockedLook = nullptr;
    eng::GameObject* lockedLook = nullptr;

    // Global zone index on the current map.
    int GlobalZone() const;
    // Plays a state of the padlock if it has one.
    void PlayLock(const char* state);
    eng::GameObject* UnlockedLook() const;
    eng::GameObject* LockedLook() const;

    void Start() override;
    void OnMouseUpAsButton() override;

private:
    eng::Routine CoWaitOpen();
};

}  // namespace qf
