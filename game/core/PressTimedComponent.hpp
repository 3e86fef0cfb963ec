#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// A tappable object that times the press on it, so that its release can tell a tap from the
// start of a camera drag: the press lasts from the frame the finger went down to the frame it
// came up, on the unscaled clock, so neither the order of updates in those two frames nor a
// speed boost's time scale lengthens an honest tap.
class PressTimedComponent : public eng::Component {
public:
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

protected:
    // Whether the press that just ended was shorter than `seconds`. A press of exactly 15
    // frames of 1/60 s is not shorter than 0.25 s, whatever the float sum makes of it.
    bool ShortPress(float seconds) const;
    // Brings the press's length up to now while pressed; Update does this and, between
    // presses, leaves the frame loop. A subclass with an Update of its own calls this instead.
    void TimePress();

    // Seconds the current (or last) press has lasted.
    float timeClick = 0.0f;
    // A press is in progress.
    bool isClick = false;
    // The unscaled clock at the frame the press began.
    double pressStart = 0.0;
};

}  // namespace qf
