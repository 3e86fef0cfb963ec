#include "engine/ui/VerticalLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

void VerticalLayout::Apply() {
    auto* own = gameObject->GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    float cursor = paddingTop;
    bool first = true;
    for (Transform* child : transform->Children()) {
        GameObject* o = child->gameObject;
        auto* rect = o->GetComponent<RectTransform>();
        if (!o->ActiveSelf() || o->IsDestroyRequested() || !rect) {
            continue;
        }
        if (!first) {
            cursor += spacing;
        }
        first = false;
        rect->anchorMin = glm::vec2(0.5f, 1.0f);
        rect->anchorMax = glm::vec2(0.5f, 1.0f);
        float height = rect->Size().y * child->localScale.y;
        // The child's top edge goes to the cursor.
        rect->SetAnchoredPosition(glm::vec2(0.0f, -cursor - (1.0f - rect->pivot.y) * height));
        cursor += height;
    }
    if (fitHeight) {
        // The children hang from the top and follow it when the height changes.
        own->SetSize(glm::vec2(own->Size().x, cursor + paddingBottom));
    }
}

}  // namespace eng
