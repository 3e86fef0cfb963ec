#pragma once
#include "engine/ui/Rect.hpp"

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

namespace eng {

class Graphic;

// One graphic of the UI as it is to be drawn this frame.
struct UiDrawItem {
    const Graphic* graphic = nullptr;  // an Image or a Text
    // From the graphic's local units (relative to its pivot) to screen pixels.
    glm::mat3 localToScreen{1.0f};
    Rect localRect;
    // The colour as drawn (tint included).
    glm::vec4 color{1.0f};
    // Screen pixels outside this rectangle are not drawn and take no hits.
    Rect clip = Rect::Everything();
    // Index of its canvas in drawing order.
    int canvasIndex = 0;
};

}  // namespace eng
