/*
 * Connects the browser's input and page events to the engine. The constructor registers html5.h
 * callbacks with the instance as user data, and each static handler casts that pointer back, then
 * feeds the pointer translator, the Input or one of the page signals. The back gesture, pagehide
 * and pageshow arrive instead through the exported C functions, which carry no user data and so
 * reach the instance through a static pointer. Handlers return EM_TRUE to suppress the browser's
 * default action and EM_FALSE to leave it alone.
 */
#include "engine/platform/web/WebEvents.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/web/WebPage.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

extern "C" {
EMSCRIPTEN_KEEPALIVE void qf_web_back() {
    eng::WebEvents::Back();
}
EMSCRIPTEN_KEEPALIVE void qf_web_pagehide() {
    eng::WebEvents::PageHide();
}
EMSCRIPTEN_KEEPALIVE void qf_web_pageshow() {
    eng::WebEvents::PageShow();
}
}

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";

// Matches the browser's key name exactly, case included, which is why q and Q both have an entry.
// When nothing matches it returns false and leaves key as it was.
bool KeyFor(const char* name, Key& key) {
    struct Name {
        const char* text;
        Key key;
    };
    static constexpr Name kKeys[] = {
        {"Escape", Key::Back},
        {"GoBack", Key::Back},
        {"BrowserBack", Key::Back},
        {" ", Key::Space},
        {"Enter", Key::Enter},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"q", Key::Q},
        {"Q", Key::Q},
    };
    for (const Name& entry : kKeys) {
        if (std::strcmp(name, entry.text) == 0) {
            key = entry.key;
            return true;
        }
    }
    return false;
}

}  // namespace

WebEvents* WebEvents::active = nullptr;

WebEvents::WebEvents(Input& engineInput, Signals pageSignals)
    : input(engineInput), signals(std::move(pageSignals)), pointer(engineInput) {
    // Set before ListenToPage, whose listeners find the instance only through this pointer.
    active = this;
    auto touch = &WebEvents::OnTouch;
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, touch);
    auto mouse = &WebEvents::OnMouse;
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, mouse);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, mouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_FALSE, &WebEvents::OnWheel);
    auto key = &WebEvents::OnKey;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, key);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebEvents::OnVisibility);
    WebPage::ListenToPage();
}

WebEvents::~WebEvents() {
    // The registered callbacks hold this object's address, so they must be gone before it is. The
    // call clears every html5.h listener of the program, not just the ones set here. Listeners
    // added by ListenToPage's script stay, and find active null.
    emscripten_html5_remove_all_event_listeners();
    active = nullptr;
}

void WebEvents::SetCanvas(glm::vec2 cssOrigin, glm::vec2 cssSize, glm::ivec2 drawableSize) {
    // Only mouse positions need the origin; touch positions already come relative to the canvas.
    origin = cssOrigin;
    pointer.SetSizes(cssSize, drawableSize);
}

EM_BOOL WebEvents::OnTouch(int type, const EmscriptenTouchEvent* data, void* self) {
    auto& events = *static_cast<WebEvents*>(self);
    const EmscriptenTouchEvent& e = *data;
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        // The list also holds fingers that merely rest on the glass; only those this event is
        // about are passed on.
        if (!t.isChanged) {
            continue;
        }
        glm::vec2 p(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                events.pointer.TouchStart(t.identifier, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                events.pointer.TouchMove(t.identifier, p);
                break;
            // Touch end and touch cancel both release the finger, but only a real end signals a
            // gesture below.
            default:
                events.pointer.TouchEnd(t.identifier, p);
                break;
        }
    }
    // A lifted finger is the gesture browsers let sound start in; a touch start is not.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND && events.signals.gesture) {
        events.signals.gesture();
    }
    // Handled: no scrolling, zooming or copied mouse events.
    return EM_TRUE;
}

EM_BOOL WebEvents::OnMouse(int type, const EmscriptenMouseEvent* data, void* self) {
    auto& events = *static_cast<WebEvents*>(self);
    const EmscriptenMouseEvent& e = *data;
    // Window listeners report positions in the viewport, so the canvas origin is taken off: with
    // the canvas at (20, 10), a client position of (120, 60) becomes (100, 50). During a drag
    // outside the canvas the result can be negative or beyond its size.
    glm::vec2 p =
        glm::vec2(static_cast<float>(e.clientX), static_cast<float>(e.clientY)) - events.origin;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            events.pointer.MouseDown(e.button, p);
            if (events.signals.gesture) {
                events.signals.gesture();
            }
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            events.pointer.MouseUp(e.button, p);
            return EM_FALSE;
        default:
            events.pointer.MouseMove(p);
            return EM_FALSE;
    }
}

EM_BOOL WebEvents::OnWheel(int, const EmscriptenWheelEvent* data, void* self) {
    auto& events = *static_cast<WebEvents*>(self);
    const EmscriptenWheelEvent& e = *data;
    // Lines and pages into pixels, as browsers scroll them.
    double pixels = e.deltaY;
    // Three lines become 99 pixels and one page 800; a delta already in pixels passes unchanged.
    if (e.deltaMode == DOM_DELTA_LINE) {
        pixels *= 33.0;
    } else if (e.deltaMode == DOM_DELTA_PAGE) {
        pixels *= 800.0;
    }
    // Browsers also report a trackpad pinch as a wheel event with ctrlKey set, so the flag goes
    // along with the distance.
    events.pointer.Wheel(static_cast<float>(pixels), e.mouse.ctrlKey != 0);
    return EM_TRUE;  // never the page's zoom or scroll
}

EM_BOOL WebEvents::OnKey(int type, const EmscriptenKeyboardEvent* data, void* self) {
    auto& events = *static_cast<WebEvents*>(self);
    const EmscriptenKeyboardEvent& e = *data;
    Key key = Key::Other;
    if (!KeyFor(e.key, key)) {
        return EM_FALSE;  // the browser's own keys keep working
    }
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // Auto-repeat of a held key is dropped, so the engine gets one down until the release. The
    // repeat still counts as handled, which keeps the browser from acting on it.
    if (!(down && e.repeat)) {
        events.input.KeyEvent(key, down);
    }
    if (down && events.signals.gesture) {
        events.signals.gesture();
    }
    return EM_TRUE;
}

EM_BOOL WebEvents::OnVisibility(int, const EmscriptenVisibilityChangeEvent* data, void* self) {
    auto& events = *static_cast<WebEvents*>(self);
    const EmscriptenVisibilityChangeEvent& e = *data;
    // Signals may be left empty, and calling an empty std::function is an error, hence the test
    // before each call.
    if (events.signals.visibility) {
        events.signals.visibility(e.hidden != 0);
    }
    return EM_FALSE;
}

void WebEvents::Back() {
    if (active) {
        // Down and up between two frames: the game sees one press of its back key.
        active->input.KeyEvent(Key::Back, true);
        active->input.KeyEvent(Key::Back, false);
    }
}

void WebEvents::PageHide() {
    if (active && active->signals.leaving) {
        active->signals.leaving();
    }
}

void WebEvents::PageShow() {
    // Back from the back-forward cache: as visible as the page says.
    if (active && active->signals.visibility) {
        // The pageshow call brings no visibility with it, so the browser is asked. If the query
        // fails nothing is signalled, and the loop stays as it was.
        EmscriptenVisibilityChangeEvent status{};
        if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) {
            active->signals.visibility(status.hidden != 0);
        }
    }
}

}  // namespace eng
