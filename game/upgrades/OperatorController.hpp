#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/PressTimedComponent.hpp"
#include "game/core/YardHud.hpp"

#include <functional>

namespace eng {
class Animator;
}

namespace qf {

class DataManager;

class PopupUpgrade;

// One zone's workshop building (zone 1..3): opens the zone's upgrade popup when tapped and
// grows grander with the zone's earning level (through the WorkshopLook beside it).
class OperatorController : public PressTimedComponent {
public:
    // The zone popup it opens and the save's manager, handed by the crew's builder.
    eng::WeakRef<PopupUpgrade> zonePopup;
    eng::WeakRef<DataManager> dataManager;

    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kTapSeconds = 0.25f;
    static constexpr float kSlideSeconds = 0.3f;

    // What the first-run lesson hears, set by its builder: the building is opening (the hand
    // pointing at it goes), and its popup has slid in.
    std::function<void()> onOpening;
    std::function<void()> onOpened;

    eng::Animator* anim = nullptr;
    int zone = 1;
    bool isOpen = false;
    bool isUnlock = false;
    bool isWorkingDone = false;

    // The earning level rose: the building shows the look it has reached.
    void OnEarningLvlUp();
    int GlobalZone() const;

    void Start() override;
    // A tap opens the zone popup, once the lesson allows and nothing else is open.
    void OnMouseUpAsButton() override;
    // Opens the zone popup on this zone, as a tap does once it passes.
    void Open();
};

}  // namespace qf
