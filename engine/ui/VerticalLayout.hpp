#pragma once
#include "engine/scene/Component.hpp"

namespace eng {

// Stacks the active children of its object from the top down, centred, in sibling order, and
// (when asked) makes its own height fit them, as the content of a scrolling list does.
class VerticalLayout : public Component {
public:
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;
    bool fitHeight = true;

    // Lays the children out now; also done every frame after the updates.
    void Apply();
    void LateUpdate() override { Apply(); }
};

}  // namespace eng
