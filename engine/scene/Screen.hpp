#pragma once

namespace eng {

// The size of the drawable surface in pixels, set by the platform (or a test) when it changes.
// Screen points, like touches, have their origin at the bottom left.
struct Screen {
    int width = 1080;
    int height = 1920;

    // Width over height; 1 while the surface has no size yet.
    float Aspect() const {
        return (width > 0 && height > 0) ? static_cast<float>(width) / static_cast<float>(height)
                                         : 1.0f;
    }
};

}  // namespace eng
