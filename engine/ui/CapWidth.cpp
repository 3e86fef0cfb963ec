/*
 * On enabling and in every late update, sets sizeDelta.x to minus the parent's excess over
 * maxWidth: 1920 units under a cap of 1080 give -840, and 900 units give 0.
 */
#include "engine/ui/CapWidth.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace eng {

void CapWidth::Apply() const {
    auto* rect = gameObject->GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    // A rectangle with no parent rectangle measures against its canvas instead.
    const Canvas* canvas = rect && !parent ? rect->RootCanvas() : nullptr;
    if (!parent && !canvas) {
        return;
    }
    const float width = parent ? parent->Size().x : canvas->Size().x;
    rect->sizeDelta.x = -std::max(0.0f, width - maxWidth);
}

void CapWidth::OnEnable() {
    Apply();
}

void CapWidth::LateUpdate() {
    Apply();
}

}  // namespace eng
