#pragma once
#include "engine/ui/Graphic.hpp"

#include <glm/vec4.hpp>

#include <string>

namespace eng {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label laid out in its rectangle.
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string initial, float size = 40.0f)
        : text(std::move(initial)), fontSize(size) {}

    std::string text;
    // Line height in canvas units.
    float fontSize = 40.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = true;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    // Break lines at the rectangle's width; otherwise lines run past it.
    bool wrap = true;
    float lineSpacing = 1.0f;

    // 0 left, 0.5 centre, 1 right.
    float HorizontalAlign() const;
    // 0 bottom, 0.5 middle, 1 top.
    float VerticalAlign() const;
};

}  // namespace eng
