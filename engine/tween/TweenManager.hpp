#pragma once

namespace eng {

// Runs every live tween once per frame.
class TweenManager {
public:
    // Advances tweens by the frame's scaled and unscaled time.
    void Advance(float deltaTime, float unscaledDeltaTime);
};

}  // namespace eng
