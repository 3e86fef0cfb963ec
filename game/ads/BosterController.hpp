#pragma once
#include "engine/scene/Component.hpp"

namespace eng {
class Image;
}

namespace qf {

// The countdown ring of an offer: its fill shows the share of the offer's stay still left.
class BosterController : public eng::Component {
public:
    static constexpr int kSeconds = 15;

    eng::Image* bgimage = nullptr;
    // Whole seconds the offer stays in view.
    int count = kSeconds;

    // Shows `seconds` of the stay left (full at 15).
    void SetTimeLeft(float seconds);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qf
