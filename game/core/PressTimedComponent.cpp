/*
 * Measures a press as the difference of two clock readings: OnMouseDown stores the start and wakes
 * the updates, OnMouseUp takes the final length, and Update sleeps again once nothing is pressed.
 */
#include "game/core/PressTimedComponent.hpp"

#include "engine/core/Time.hpp"

namespace qf {

namespace {
constexpr float kPressSlack = 1e-4f;
}  // namespace

void PressTimedComponent::Update() {
    TimePress();
    if (!isClick) {
        SleepUpdates();  // nothing to count until the next press wakes it
    }
}

void PressTimedComponent::TimePress() {
    if (isClick) {
        timeClick = static_cast<float>(GetTime().unscaledTime - pressStart);
    }
}

void PressTimedComponent::OnMouseDown() {
    isClick = true;
    pressStart = GetTime().unscaledTime;
    timeClick = 0.0f;
    WakeUpdates();
}

void PressTimedComponent::OnMouseUp() {
    // Has to come before isClick is cleared, since TimePress does nothing once it is false.
    TimePress();
    isClick = false;
}

bool PressTimedComponent::ShortPress(float seconds) const {
    return timeClick + kPressSlack < seconds;
}

}  // namespace qf
