/*
 * Limits the fill to its range and sizes the rectangle from the sprite.
 */
#include "engine/ui/Image.hpp"

#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::SetFillAmount(float amount) {
    // std::clamp would pass NaN through, so it becomes an empty fill first.
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (RectTransform* r = Rect()) {
        r->SetSize(sprite.nativeSize);
    }
}

}  // namespace eng
