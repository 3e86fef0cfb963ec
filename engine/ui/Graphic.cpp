#include "engine/ui/Graphic.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

RectTransform* Graphic::Rect() const {
    // Components are never removed from an object one by one, so the pointer stays good.
    if (!rect) {
        rect = gameObject->GetComponent<RectTransform>();
    }
    return rect;
}

glm::vec4 Graphic::DrawColor() const {
    if (const Button* button = tintSource.Get(); button && button->IsActiveAndEnabled()) {
        return color * button->CurrentTint();
    }
    return color;
}

}  // namespace eng
