#pragma once
#include "engine/platform/PageLayout.hpp"

#include <glm/vec2.hpp>

#include <string>

namespace eng {

// The page's canvas element with its WebGL2 context, laid out every frame: the page's safe area
// (PageLayout), its backing store at the device's pixel ratio (up to a cap), and the world's
// share of it at the governed ratio.
class WebCanvas {
public:
    // Makes the WebGL2 context current; false with the reason when the browser has none.
    bool Create(std::string& error);

    // Follows the page: places the element and resizes the backing store when the safe area,
    // or the device ratio changed. Returns whether anything changed.
    bool Layout();
    // The most drawable pixels a CSS pixel gets: 3 where a GPU draws (every phone's own ratio),
    // 2 where the browser draws on the processor, which cannot fill a phone's 3 at 60 frames a
    // second (1170 x 2532 took 67 ms a frame in headless Chromium here, 780 x 1688 17 ms).
    void SetMaxRatio(float most) { maxRatio = most; }

    glm::ivec2 DrawableSize() const { return drawable; }
    // The element's size and top left corner in the page's CSS pixels.
    glm::vec2 CssSize() const { return layout.size; }
    glm::vec2 CssOrigin() const { return origin; }
    // Backing-store pixels to a CSS pixel across the element's width.
    float PixelsPerPoint() const {
        return layout.size.x > 0.0f ? static_cast<float>(drawable.x) / layout.size.x : 1.0f;
    }
    PixelRatioGovernor& Governor() { return governor; }
    // The fraction of the backing store's size the world is drawn at (the governed ratio over
    // the canvas's own).
    float WorldScale() const { return worldScale; }

private:
    int context = 0;
    PageLayout layout;
    glm::vec2 origin{0.0f};
    glm::vec2 safeArea{0.0f};
    float ratio = 0.0f;
    float worldScale = 1.0f;
    float maxRatio = 3.0f;
    glm::ivec2 drawable{1, 1};
    PixelRatioGovernor governor;
};

}  // namespace eng
