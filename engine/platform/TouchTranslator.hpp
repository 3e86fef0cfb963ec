#pragma once
#include "engine/input/FingerSlots.hpp"

#include <glm/vec2.hpp>

namespace eng {

class Input;

// Turns a page's pointer events into the engine's Input: touches by the browser's identifiers
// become the lowest free finger ids (as a phone numbers its fingers), the mouse is finger 0,
// the wheel is a pinch. Positions arrive in the canvas element's CSS pixels (origin top left)
// and leave in drawable pixels with the origin at the bottom left, as the game expects.
class TouchTranslator {
public:
    explicit TouchTranslator(Input& input);

    // The canvas element's CSS size and its drawable (backing store) size in pixels.
    void SetSizes(glm::vec2 cssSize, glm::ivec2 drawableSize);

    void TouchStart(long identifier, glm::vec2 css);
    void TouchMove(long identifier, glm::vec2 css);
    // A lifted finger; a cancelled one (the browser took the gesture) ends the same way.
    void TouchEnd(long identifier, glm::vec2 css);

    // Mouse buttons in the browser's numbering (0 left, 1 middle, 2 right).
    void MouseDown(int browserButton, glm::vec2 css);
    void MouseMove(glm::vec2 css);
    void MouseUp(int browserButton, glm::vec2 css);
    // A wheel turn in CSS pixels of scroll (positive towards the user, as the page scrolls
    // down). `zoomGesture` marks a trackpad pinch, which browsers send as a wheel with Ctrl.
    void Wheel(float deltaYPixels, bool zoomGesture);

    // Fingers currently on the glass (the mouse excluded).
    int ActiveTouchCount() const { return fingers.ActiveTouchCount(); }
    // Drops every finger and the held mouse (the page went to the background mid-press).
    void Forget() { fingers.Forget(); }

private:
    glm::vec2 ToDrawable(glm::vec2 css) const;

    Input& input;
    FingerSlots fingers;
    glm::vec2 css{1.0f, 1.0f};
    glm::ivec2 drawable{1, 1};
};

}  // namespace eng
