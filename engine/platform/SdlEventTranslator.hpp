#pragma once
#include "engine/input/FingerSlots.hpp"

#include <SDL.h>
#include <glm/vec2.hpp>

namespace eng {

class Input;

// Turns SDL's window, mouse, touch and keyboard events into the engine's Input (pixels of the
// drawable, origin bottom left) and into the few window signals the desktop loop acts on.
class SdlEventTranslator {
public:
    // What an event means for the application beyond input.
    enum class Signal { None, Quit, Pause, Resume, ToggleFullscreen, Resized };

    explicit SdlEventTranslator(Input& input);

    // The window size in screen coordinates and its drawable size in pixels; they differ on
    // high-DPI displays, and mouse events arrive in the former.
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    glm::ivec2 DrawableSize() const { return drawable; }

    Signal Translate(const SDL_Event& event);

    // Fingers currently mapped to engine finger ids (mouse excluded).
    int ActiveTouchCount() const { return fingers.ActiveTouchCount(); }
    // Drops every finger and the held mouse, together with Input::Clear when the window goes
    // away mid-press.
    void Forget() { fingers.Forget(); }

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    Signal WindowEvent(const SDL_WindowEvent& event);
    void FingerEvent(const SDL_TouchFingerEvent& event);
    void KeyEvent(const SDL_KeyboardEvent& event);

    Input& input;
    FingerSlots fingers;
    glm::ivec2 window{1, 1};
    glm::ivec2 drawable{1, 1};
};

}  // namespace eng
