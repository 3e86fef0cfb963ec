#pragma once

namespace eng {

// Easing curves: how a tween's linear progress turns into the progress it applies.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween but sequences
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
};

// Evaluates the easing curves.
class Easing {
public:
    // The eased value of t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
    static float Evaluate(Ease ease, float t);
    // What a tween applies: linear progress as it is, and the default curve inline since most
    // tweens use it every frame; the same values as Evaluate otherwise.
    static float EvaluateUnclampedLinear(Ease ease, float t) {
        if (ease == Ease::Linear) {
            return t;
        }
        if (ease == Ease::OutQuad) {
            return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : 1.0f - (1.0f - t) * (1.0f - t));
        }
        return Evaluate(ease, t);
    }
};

}  // namespace eng
