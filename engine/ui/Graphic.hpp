#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <glm/vec4.hpp>

namespace eng {

class Button;
class RectTransform;

// Something drawn in a UI rectangle (an image or a text), with a colour and whether it takes
// pointer hits.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    // Whether the UI raycast finds it (and so whether it keeps presses from the world).
    bool raycastTarget = true;

    // The rectangle beside it on its object (null if the object has none).
    RectTransform* Rect() const;
    // The colour as drawn: the colour times the tint of the button using it.
    glm::vec4 DrawColor() const;
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

private:
    friend class Button;
    WeakRef<Button> tintSource;
    mutable RectTransform* rect = nullptr;
};

}  // namespace eng
