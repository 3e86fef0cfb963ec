#pragma once
#include "engine/platform/TouchTranslator.hpp"

#include <emscripten/html5.h>

#include <glm/vec2.hpp>

#include <functional>

namespace eng {

class Input;

// The page's events into the engine: touches, mouse and wheel on the canvas through
// TouchTranslator, keys (Escape and the back gesture are the back key), and the page's
// visibility and lifetime as signals for the loop.
class WebEvents {
public:
    struct Signals {
        // The page was hidden (true) or shown again (false).
        std::function<void(bool hidden)> visibility;
        // The page is being left (or put in the back-forward cache); it may never run again.
        std::function<void()> leaving;
        // A tap, click or key: browsers allow sound to start only inside one.
        std::function<void()> gesture;
    };

    WebEvents(Input& input, Signals signals);
    ~WebEvents();
    WebEvents(const WebEvents&) = delete;
    WebEvents& operator=(const WebEvents&) = delete;

    // The canvas element's place in the page and its drawable size, after each layout.
    void SetCanvas(glm::vec2 cssOrigin, glm::vec2 cssSize, glm::ivec2 drawableSize);
    // Drops held fingers and buttons (the page went away mid-press).
    void Forget() { pointer.Forget(); }

    // Entry points of the page's own script (back gesture, pagehide, pageshow).
    static void Back();
    static void PageHide();
    static void PageShow();

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    // The one instance the page's script reaches; set while it lives.
    static WebEvents* active;

    Input& input;
    Signals signals;
    TouchTranslator pointer;
    glm::vec2 origin{0.0f};
};

}  // namespace eng
