#pragma once
#include "engine/scene/Component.hpp"

namespace eng {

// Lowers the bottom edge of a rectangle that fills its parent, by up to maxShift units below the
// parent's, when the parent is shorter than `height` units: a panel that opens above a bar at the
// bottom of a tall screen keeps its top on a short one and covers part of the bar instead.
class ShiftToFit : public Component {
public:
    // Units the content needs above the rectangle's own bottom edge.
    float height = 0.0f;
    float maxShift = 0.0f;

    // Sets the rectangle's insets for its parent's current size.
    void Apply() const;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace eng
