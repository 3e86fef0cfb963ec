#include "engine/platform/TouchTranslator.hpp"

#include "engine/input/Input.hpp"

#include <glm/common.hpp>

namespace eng {

namespace {

// The browser numbers the mouse buttons left 0, middle 1, right 2; the game left 0, right 1,
// middle 2.
int ButtonFor(int browserButton) {
    switch (browserButton) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return -1;
    }
}

// One wheel notch scrolls about 100 CSS pixels in every browser; the game counts notches.
constexpr float kPixelsPerNotch = 100.0f;
// A trackpad pinch sends many small steps (a few pixels each) that add up to a zoom.
constexpr float kPixelsPerPinchNotch = 10.0f;

}  // namespace

TouchTranslator::TouchTranslator(Input& input) : input(input), fingers(input) {}

void TouchTranslator::SetSizes(glm::vec2 cssSize, glm::ivec2 drawableSize) {
    css = glm::max(cssSize, glm::vec2(1.0f));
    drawable = glm::max(drawableSize, glm::ivec2(1));
}

glm::vec2 TouchTranslator::ToDrawable(glm::vec2 p) const {
    glm::vec2 scale = glm::vec2(drawable) / css;
    return {p.x * scale.x, static_cast<float>(drawable.y) - p.y * scale.y};
}

void TouchTranslator::TouchStart(long identifier, glm::vec2 position) {
    fingers.TouchDown(identifier, ToDrawable(position));
}

void TouchTranslator::TouchMove(long identifier, glm::vec2 position) {
    fingers.TouchMove(identifier, ToDrawable(position));
}

void TouchTranslator::TouchEnd(long identifier, glm::vec2 position) {
    fingers.TouchUp(identifier, ToDrawable(position));
}

void TouchTranslator::MouseDown(int browserButton, glm::vec2 position) {
    int button = ButtonFor(browserButton);
    if (button >= 0) {
        fingers.MouseButton(button, true, ToDrawable(position));
    }
}

void TouchTranslator::MouseMove(glm::vec2 position) {
    fingers.MouseMove(ToDrawable(position));
}

void TouchTranslator::MouseUp(int browserButton, glm::vec2 position) {
    int button = ButtonFor(browserButton);
    if (button >= 0) {
        fingers.MouseButton(button, false, ToDrawable(position));
    }
}

void TouchTranslator::Wheel(float deltaYPixels, bool zoomGesture) {
    float perNotch = zoomGesture ? kPixelsPerPinchNotch : kPixelsPerNotch;
    // Scrolling towards the user (positive deltaY) zooms out, as the desktop wheel does.
    input.Scroll(-deltaYPixels / perNotch);
}

}  // namespace eng
