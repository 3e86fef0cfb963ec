#pragma once
#include <string>

namespace eng {
class Engine;
class WebCanvas;
}  // namespace eng

// What the page's script (and the browser test) may ask about the running game: one JSON
// object with the scene, frame count, money, whether the upgrade or welcome-back popup is open
// and whether the game asked to quit, the camera's zoom, the most fingers the game saw at once,
// the recent frame time, and where the zone-0 workshop, the welcome-back popup's collect
// button, the settings' and the exit popup's buttons are on the page.
class WebStatus {
public:
    static std::string Json(const eng::Engine& engine, const eng::WebCanvas& canvas,
                            long long displayedFrames, int mostFingers, double frameMs);
};
