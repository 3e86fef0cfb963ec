#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec2.hpp>

namespace eng {

// Puts its rectangle at one anchored position while its canvas is at least minHeight units tall
// and at another on a shorter one: a column of buttons down a tall screen becomes a row across
// a short one. Whatever moves the rectangle's children (a slide in and out) is left alone.
class PlaceByHeight : public Component {
public:
    glm::vec2 tall{0.0f};
    glm::vec2 shortScreen{0.0f};
    float minHeight = 0.0f;

    // Sets the position for the canvas's current size.
    void Apply() const;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace eng
