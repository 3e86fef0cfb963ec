#pragma once
#include "engine/scene/Component.hpp"

namespace eng {
class Camera;
}

namespace qf {

// Picks the camera's orthographic size from the screen's shape, so tall and short phones see a
// yard of about the same width, then eases out to a slightly wider view.
class ResizeScreen : public eng::Component {
public:
    eng::Camera* mainCamera = nullptr;

    static constexpr float kWiderBy = 7.0f;
    static constexpr float kWiderSeconds = 3.0f;

    // The size for a screen of this height over width.
    static float SizeFor(float heightOverWidth);
    void Resize();
    // Tweens the size to value + 7 in 3 s.
    void AnimZoomCamera(float value);
};

}  // namespace qf
