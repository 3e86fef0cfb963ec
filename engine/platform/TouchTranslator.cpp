#include "engine/platform/TouchTranslator.hpp"

#include "engine/input/Input.hpp"

#include <glm/common.hpp>

#include <algorithm>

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

TouchTranslator::TouchTranslator(Input& input) : input(input) {}

void TouchTranslator::SetSizes(glm::vec2 cssSize, glm::ivec2 drawableSize) {
    css = glm::max(cssSize, glm::vec2(1.0f));
    drawable = glm::max(drawableSize, glm::ivec2(1));
}

glm::vec2 TouchTranslator::ToDrawable(glm::vec2 p) const {
    glm::vec2 scale = glm::vec2(drawable) / css;
    return {p.x * scale.x, static_cast<float>(drawable.y) - p.y * scale.y};
}

int TouchTranslator::ActiveTouchCount() const {
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

void TouchTranslator::Forget() {
    used = {};
    mouseFingerDown = false;
    primaryFinger = -1;
}

int TouchTranslator::FindFinger(long identifier) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (used[static_cast<size_t>(i)] && identifiers[static_cast<size_t>(i)] == identifier) {
            return i;
        }
    }
    return -1;
}

void TouchTranslator::TouchStart(long identifier, glm::vec2 position) {
    glm::vec2 p = ToDrawable(position);
    int slot = FindFinger(identifier);
    if (slot < 0) {
        // The lowest free id; 0 is the mouse's while its button is held.
        for (int i = mouseFingerDown ? 1 : 0; i < kMaxFingers; ++i) {
            if (!used[static_cast<size_t>(i)]) {
                slot = i;
                break;
            }
        }
        if (slot < 0) {
            return;  // more fingers than the game follows
        }
        used[static_cast<size_t>(slot)] = true;
        identifiers[static_cast<size_t>(slot)] = identifier;
    }
    input.FingerDown(slot, p);
    if (primaryFinger < 0 && !mouseFingerDown && ActiveTouchCount() == 1) {
        primaryFinger = slot;
        input.MouseMove(p);
        input.MouseButton(0, true);
    }
}

void TouchTranslator::TouchMove(long identifier, glm::vec2 position) {
    int slot = FindFinger(identifier);
    if (slot < 0) {
        return;  // went down before the game listened, or beyond the limit
    }
    glm::vec2 p = ToDrawable(position);
    input.FingerMove(slot, p);
    if (slot == primaryFinger) {
        input.MouseMove(p);
    }
}

void TouchTranslator::TouchEnd(long identifier, glm::vec2 position) {
    int slot = FindFinger(identifier);
    if (slot < 0) {
        return;
    }
    glm::vec2 p = ToDrawable(position);
    input.FingerUp(slot, p);
    used[static_cast<size_t>(slot)] = false;
    if (slot == primaryFinger) {
        primaryFinger = -1;
        input.MouseMove(p);
        input.MouseButton(0, false);
    }
}

void TouchTranslator::MouseDown(int browserButton, glm::vec2 position) {
    int button = ButtonFor(browserButton);
    if (button < 0) {
        return;
    }
    glm::vec2 p = ToDrawable(position);
    input.MouseMove(p);
    input.MouseButton(button, true);
    if (button == 0 && !mouseFingerDown && !used[0]) {
        mouseFingerDown = true;
        input.FingerDown(0, p);
    }
}

void TouchTranslator::MouseMove(glm::vec2 position) {
    glm::vec2 p = ToDrawable(position);
    input.MouseMove(p);
    if (mouseFingerDown) {
        input.FingerMove(0, p);
    }
}

void TouchTranslator::MouseUp(int browserButton, glm::vec2 position) {
    int button = ButtonFor(browserButton);
    if (button < 0) {
        return;
    }
    glm::vec2 p = ToDrawable(position);
    input.MouseMove(p);
    input.MouseButton(button, false);
    if (button == 0 && mouseFingerDown) {
        mouseFingerDown = false;
        input.FingerUp(0, p);
    }
}

void TouchTranslator::Wheel(float deltaYPixels, bool zoomGesture) {
    float perNotch = zoomGesture ? kPixelsPerPinchNotch : kPixelsPerNotch;
    // Scrolling towards the user (positive deltaY) zooms out, as the desktop wheel does.
    input.Scroll(-deltaYPixels / perNotch);
}

}  // namespace eng
