#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec2.hpp>

namespace eng {

class RectTransform;

// Keeps a rectangle at its authored size where its parent has room, and no larger than the
// parent less a margin where it has not: a panel made for a tall screen shrinks to a short one
// (and its scrolling body shows the rest). The rectangle's anchors must meet at one point.
class FitInParent : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};
    // Kept free on every side of the parent.
    float margin = 0.0f;
    // Where the rectangle rests off its anchor (it may slide about that place): the room it
    // takes from the parent on both sides.
    glm::vec2 restOffset{0.0f};

    // Adds the fitter to a rectangle, taking its current size as the authored one.
    static FitInParent* Attach(RectTransform* rect, float margin);

    // Sets the rectangle's size for its parent's current size.
    void Apply() const;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace eng
