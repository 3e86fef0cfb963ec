#include "game/core/PressTimedComponent.hpp"

#include "engine/core/Time.hpp"

namespace qf {

namespace {
constexpr float kPressSlack = 1e-4f;
}  // namespace

void PressTimedComponent::Update() {
    if (isClick) {
        timeClick += GetTime().deltaTime;
    }
}

void PressTimedComponent::OnMouseDown() {
    isClick = true;
    timeClick = 0.0f;
}

void PressTimedComponent::OnMouseUp() {
    isClick = false;
}

bool PressTimedComponent::ShortPress(float seconds) const {
    return timeClick + kPressSlack < seconds;
}

}  // namespace qf
