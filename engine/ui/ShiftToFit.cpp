/*
 * Stretches a rectangle over its parent, lowering its bottom edge when the parent is too short,
 * and repeats this every frame to follow size changes.
 */
#include "engine/ui/ShiftToFit.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace eng {

void ShiftToFit::Apply() const {
    auto* rect = gameObject->GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) {
        return;
    }
    // Height 900, parent 840 and maxShift 100 give 60; a parent of 1000 gives 0.
    const float shift = std::clamp(height - parent->Size().y, 0.0f, std::max(maxShift, 0.0f));
    rect->Stretch(0.0f, -shift, 0.0f, 0.0f);
}

void ShiftToFit::OnEnable() {
    Apply();
}

void ShiftToFit::LateUpdate() {
    Apply();
}

}  // namespace eng
