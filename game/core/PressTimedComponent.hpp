#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// A tappable object that times the press on it, so that its release can tell a tap from the
// start of a camera drag: the press starts the count, each frame while held adds the frame
// time, the release stops it.
class PressTimedComponent : public eng::Component {
public:
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

protected:
    // Whether the press that just ended was shorter than `seconds`. A press of exactly 12
    // frames of 1/60 s is not shorter than 0.2 s, whatever the float sum makes of it.
    bool ShortPress(float seconds) const;
    // Adds the frame time while pressed; Update does this and, between presses, leaves the
    // frame loop. A subclass with an Update of its own calls this instead.
    void TimePress();

    // Seconds the current (or last) press has lasted.
    float timeClick = 0.0f;
    // A press is in progress.
    bool isClick = false;
};

}  // namespace qf
