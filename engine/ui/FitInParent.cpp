/*
 * On enabling and in every late update, sets sizeDelta to the smaller, axis by axis, of the
 * authored size and the parent's free room.
 */
#include "engine/ui/FitInParent.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace eng {

FitInParent* FitInParent::Attach(RectTransform* rect, float margin) {
    auto* fit = rect->gameObject->AddComponent<FitInParent>();
    fit->size = rect->sizeDelta;
    fit->margin = margin;
    return fit;
}

void FitInParent::Apply() const {
    auto* rect = gameObject->GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) {
        return;
    }
    // With a parent 1000 high, margin 20 and offset 30, 900 remains; a parent too small gives
    // zero, not a negative size.
    const glm::vec2 room = glm::max(
        parent->Size() - 2.0f * (glm::vec2(margin) + glm::abs(restOffset)), glm::vec2(0.0f));
    rect->sizeDelta = glm::min(size, room);
}

void FitInParent::OnEnable() {
    Apply();
}

void FitInParent::LateUpdate() {
    Apply();
}

}  // namespace eng
