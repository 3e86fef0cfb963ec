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
    // Why a window through `driver` shows nothing, or empty. When SDL fell back to it by itself
    // (the player chose no driver), the display named but not answering is the reason told.
    static std::string ShownBy(const char* driver);
};

}  // namespace eng
