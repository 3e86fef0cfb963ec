#include "engine/tween/Ease.hpp"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// The in-out form of a power curve: the in curve over the first half, mirrored over the second.
float InOutPower(float t, int power) {
    if (t < 0.5f) {
        return std::pow(2.0f, static_cast<float>(power - 1)) *
               std::pow(t, static_cast<float>(power));
    }
    return 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(power)) * 0.5f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve's rounding, so a finished tween sits on its end value.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    }
    return t;
}

}  // namespace eng
