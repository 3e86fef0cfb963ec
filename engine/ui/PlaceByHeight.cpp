/*
 * On enabling and in every late update, compares the root canvas's height in canvas units with
 * minHeight to pick an anchored position; exactly minHeight counts as tall.
 */
#include "engine/ui/PlaceByHeight.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

void PlaceByHeight::Apply() const {
    auto* rect = gameObject->GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas) {
        return;
    }
    rect->SetAnchoredPosition(canvas->Size().y >= minHeight ? tall : shortScreen);
}

void PlaceByHeight::OnEnable() {
    Apply();
}

void PlaceByHeight::LateUpdate() {
    Apply();
}

}  // namespace eng
