/*
 * Computes each glint's place and scale afresh from the game time and its home, so no error builds
 * up over frames.
 */
#include "game/yard/WaterGlints.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Transform.hpp"

#include <algorithm>
#include <cmath>

namespace qf {

void WaterGlints::Update() {
    if (!GetEngine().presenting) {
        RestWhileUnseen();  // the first shown frame puts every glint where its time has it
        return;
    }
    constexpr float kTwoPi = 6.2831853f;
    // Wrapped within the hour, because a large time would lose float precision.
    const auto t = static_cast<float>(std::fmod(GetTime().time, 3600.0));
    for (const Glint& g : glints) {
        if (!g.transform) {
            continue;
        }
        const float drift = std::sin(kTwoPi * (t / kDriftSeconds) + g.phase);
        const float swell = std::sin(kTwoPi * (t / kSwellSeconds) + g.phase * 1.7f);
        g.transform->localPosition = g.home + glm::vec3(drift * kDrift, 0.0f, 0.0f);
        // The negative half of the wave is cut, so a glint rests at scale 0.3; a swell of 0.5
        // gives 0.65.
        const float s = std::max(swell, 0.0f);
        g.transform->localScale = glm::vec3(0.3f + 0.7f * s, 1.0f, 0.3f + 0.7f * s);
    }
}

}  // namespace qf
