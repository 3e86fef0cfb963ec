#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// The investor crossing the yard: a short tap on the figure (not on the HUD) opens the
// investor's panel of the ads popup.
class InvestorController : public eng::Component {
public:
    static constexpr float kTapSeconds = 0.2f;

    bool isClick = false;
    float timeClick = 0.0f;

    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;
};

}  // namespace qf
