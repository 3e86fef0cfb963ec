#pragma once
#include "content/ui/Hud.hpp"

namespace eng {
class Engine;
}

namespace qf {
struct YardObjects;
}

namespace content {

// Picks out of a built yard what the HUD attaches to, and places the camera's view of each zone
// so that the zone shows above the upgrade popup.
class YardHudWorld {
public:
    // The zone view's zoom against the yard's, as the popup wants it (7 for 5).
    static constexpr float kZoneZoomFactor = 7.0f / 5.0f;
    // Share of the zone view's height by which the zone sits above the screen's middle: the
    // middle of the band between the open upgrade popup (top at 1190 of 1920) and the level
    // panel (bottom at 1590).
    static constexpr float kZoneRaise = 0.22f;

    static HudWorld From(eng::Engine& engine, const qf::YardObjects& yard);
};

}  // namespace content
