#pragma once
#include <string>

namespace eng {
class Engine;
class WebCanvas;
}  // namespace eng

// What the page's script (and the browser test) may ask about the running game: one JSON
// object with the scene, frame count, money, whether the upgrade popup is open, the camera's
// zoom and where the zone-0 workshop is on the page.
class WebStatus {
public:
    static std::string Json(const eng::Engine& engine, const eng::WebCanvas& canvas,
                            long long displayedFrames);
};
