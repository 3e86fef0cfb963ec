#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// The yard's light changes slowly as the game runs: a warmer sun and a cooler sky by turns,
// over some minutes, so a scene left alone never looks frozen. Only seen: it rests while no
// frames are shown.
class SlowLight : public eng::Component {
public:
    // Seconds of one turn from warm to cool and back.
    static constexpr float kCycleSeconds = 240.0f;
    // How far the tints go from white.
    static constexpr float kDepth = 0.07f;

    void LateUpdate() override;
};

}  // namespace qf
