/*
 * Turns the seconds left of an offer's stay into a ring fill and a whole-second count, both full
 * again whenever the component is enabled or disabled.
 */
#include "game/ads/BosterController.hpp"

#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

namespace qf {

void BosterController::SetTimeLeft(float seconds) {
    const float left = std::clamp(seconds, 0.0f, static_cast<float>(kSeconds));
    // Rounded up: 0.2 s left still counts as 1.
    count = static_cast<int>(std::ceil(left));
    if (bgimage) {
        bgimage->SetFillAmount(left / static_cast<float>(kSeconds));
    }
}

void BosterController::OnEnable() {
    SetTimeLeft(static_cast<float>(kSeconds));
}

void BosterController::OnDisable() {
    SetTimeLeft(static_cast<float>(kSeconds));
}

}  // namespace qf
