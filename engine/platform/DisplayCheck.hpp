#pragma once
#include <string>

namespace eng {

// Whether the windowed game can show a window here: without a display SDL would quietly pick a
// driver that draws nowhere, and the game would run on unseen.
class DisplayCheck {
public:
    // Before the window: why there is no display to open it on, or empty.
    static std::string BeforeWindow();
    // After the window: why the video driver SDL chose shows nothing, or empty.
    static std::string AfterWindow();
};

}  // namespace eng
