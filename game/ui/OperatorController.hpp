#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace qf {

// One zone's workshop building (zone 1..3): opens the zone's upgrade popup when tapped and
// grows grander with the zone's earning level.
class OperatorController : public eng::Component {
public:
    static constexpr float kTapSeconds = 0.2f;
    static constexpr float kSlideSeconds = 0.3f;
    // Earning levels per look of the building.
    static constexpr int kLevelsPerLook = 40;

    eng::Animator* anim = nullptr;
    int zone = 1;
    bool isOpen = false;
    bool isUnlock = false;
    bool isWorkingDone = false;
    // The building's looks from plainest to grandest, one shown at a time.
    std::vector<eng::GameObject*> listLooks;

    // The earning level rose: show the look it has reached.
    void OnEarningLvlUp();
    // The look shown for an earning level with this many looks.
    static int LookIndex(int earningLevel, int looks);
    int ShownLook() const { return shownLook; }
    int GlobalZone() const;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;

private:
    void ApplyLook();
    eng::Routine CoWaitOpen();

    float timeClick = 0.0f;
    bool isClick = false;
    int shownLook = 0;
};

}  // namespace qf
