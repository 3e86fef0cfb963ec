#pragma once
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

#include <glm/vec4.hpp>

namespace eng {

enum class ImageShape { Rect, RoundedRect, Circle };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 Bottom/Right/Top/Left.
enum class FillOrigin { Left, Right, Bottom, Top };

// A UI picture: a sprite, or a flat shape when it has none, optionally filled in part (bars,
// radial timers).
class Image : public Graphic {
public:
    Sprite sprite;
    ImageShape shape = ImageShape::Rect;
    // Corner radius of a rounded rectangle, in canvas units.
    float cornerRadius = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    // Keep the sprite's aspect inside the rectangle.
    bool preserveAspect = false;

    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;

    // The part shown, 0..1 (only with a fill method).
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

    // Gives the rectangle the sprite's native size.
    void SetNativeSize();

private:
    float fillAmount = 1.0f;
};

}  // namespace eng
