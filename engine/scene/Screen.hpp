#pragma once

namespace eng {

// The size of the drawable surface in pixels, set by the platform (or a test) when it changes.
// Screen points, like touches, have their origin at the bottom left.
struct Screen {
    int width = 1080;
    int height = 1920;
    // Drawable pixels to a point of the page or window (the device's pixel ratio): sizes meant
    // for the eye, like the smallest readable text, are in points.
    float pixelsPerPoint = 1.0f;

    // Width over height; 1 while the surface has no size yet.
    float Aspect() const {
        return (width > 0 && height > 0) ? static_cast<float>(width) / static_cast<float>(height)
                                         : 1.0f;
    }
};

}  // namespace eng
