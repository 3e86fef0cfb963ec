#pragma once
#include "game/core/PressTimedComponent.hpp"

#include <functional>
#include <vector>

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace qf {

// One captain slot of the map (0..2 the zones' foremen, 3 the sale yard's captain): the figure
// standing there, hired or vacant, and the boosts its captain gives as fractions (the zone's
// speed factor and income multiplier, or the sale yard's test speed and sale price). A vacant
// slot boosts nothing; a tap on the figure opens the captain popup.
class CaptainController : public PressTimedComponent {
public:
    // The sale yard's retiming when the sale captain's speed changes, handed by the crew.
    std::function<void()> onSaleSpeedChanged;

    static constexpr float kTapSeconds = 0.25f;
    static constexpr int kSaleSlot = 3;

    // --- scene references, set by the captain template ---
    eng::GameObject* hiredObject = nullptr;
    eng::GameObject* unhiredObject = nullptr;
    // Inside hiredObject, one look per boost type (the coat colour tells the boost).
    std::vector<eng::GameObject*> listTypeLooks;
    eng::Animator* anim = nullptr;

    int workZone = 0;
    // The popup is open for this slot.
    bool isOpen = false;
    float boostSpeed = 0.0f;
    float boostIncome = 0.0f;

    // Index of the slot in the saved captain arrays: current map × 4 + slot.
    int SlotIndex() const;
    bool IsHired() const;
    // The slot's boosts from its captain's record; the zone's speed follows at once.
    void LoadCaptainData();
    // The hired look (in the coat of its captain's boost) or the vacant one, which shows only
    // once the tutorial lets captains be hired.
    void RefreshLook();

    void Start() override;
    void Update() override;
    void OnMouseUpAsButton() override;
};

}  // namespace qf
