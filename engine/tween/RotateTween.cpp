#include "engine/tween/RotateTween.hpp"

#include <cmath>

namespace eng {

namespace {
// The same angle as d, within (-180, 180].
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}
}  // namespace

void RotateTween::Begin() {
    ValueTween<glm::vec3>::Begin();
    if (IsRelative()) {
        return;  // an offset says exactly how far to turn
    }
    // Read-back angles come in [0, 360): aim each axis at the nearest turn of the target, so a
    // jib told to go from 180 to 360 turns on by 180 instead of swinging back through 0.
    for (int i = 0; i < 3; ++i) {
        end[i] = start[i] + WrapDegrees(end[i] - start[i]);
    }
}

}  // namespace eng
