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
};

}  // namespace eng
