#pragma once
#include "game/core/PressTimedComponent.hpp"

namespace qf {

// The investor crossing the yard: a short tap on the figure (not on the HUD) opens the
// investor's panel of the ads popup.
class InvestorController : public PressTimedComponent {
public:
    static constexpr float kTapSeconds = 0.25f;

    void OnMouseUpAsButton() override;
};

}  // namespace qf
