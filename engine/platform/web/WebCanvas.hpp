#pragma once
#include "engine/platform/PageLayout.hpp"

#include <glm/vec2.hpp>

#include <string>

namespace eng {

// The page's canvas element with its WebGL2 context, laid out every frame: a portrait column
// in the safe area, its backing store at the governed pixel ratio.
class WebCanvas {
public:
    // Makes the WebGL2 context current; false with the reason when the browser has none.
    bool Create(std::string& error);

    // Follows the page: places the element and resizes the backing store when the safe area,
    // the device ratio or the governor's ratio changed. Returns whether anything changed.
    bool Layout();

    glm::ivec2 DrawableSize() const { return drawable; }
    // The element's size and top left corner in the page's CSS pixels.
    glm::vec2 CssSize() const { return layout.size; }
    glm::vec2 CssOrigin() const { return origin; }
    PixelRatioGovernor& Governor() { return governor; }

private:
    int context = 0;
    PageLayout layout;
    glm::vec2 origin{0.0f};
    glm::vec2 safeArea{0.0f};
    float ratio = 0.0f;
    glm::ivec2 drawable{1, 1};
    PixelRatioGovernor governor;
};

}  // namespace eng
