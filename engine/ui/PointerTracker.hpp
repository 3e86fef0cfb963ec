#pragma once
#include <glm/vec2.hpp>

namespace eng {

class Input;

// The primary pointer of one frame, as the UI and world taps see it.
struct PointerFrame {
    bool pressed = false;   // went down this frame
    bool released = false;  // came up this frame (or was lost)
    bool canceled = false;  // the release was a loss (touch cancelled, input cleared): no click
    bool held = false;      // down now, including the frame it was pressed
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The press landed on the UI; the world does not see this press or its release.
    bool pressOverUi = false;
};

// Follows one pointer at a time through the input: the first finger to go down (the platform
// sends the mouse as finger 0 too), or the mouse button 0 when no finger is reported. Other
// fingers are left to gestures such as a pinch.
class PointerTracker {
public:
    void Update(const Input& input);
    PointerFrame& Current() { return frame; }
    const PointerFrame& Current() const { return frame; }

private:
    enum class Source { None, Finger, Mouse };
    PointerFrame frame;
    Source source = Source::None;
    int fingerId = 0;
    bool mouseUpPending = false;
};

}  // namespace eng
