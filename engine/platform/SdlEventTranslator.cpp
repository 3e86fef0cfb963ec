/*
 * Sorts each SDL event into one of two outcomes: input passed on to Input or FingerSlots, or a
 * Signal returned for the caller to act on. Translate is the entry point and hands window, finger
 * and key events to its helpers. Mouse and touch positions are first converted to drawable pixels
 * using the sizes last given to SetSizes, so that call has to come before the first pointer event
 * and again after a resize.
 */
#include "engine/platform/SdlEventTranslator.hpp"

#include "engine/input/Input.hpp"

#include <glm/common.hpp>

namespace eng {

namespace {

// Several SDL keys can share one game key: Escape and the Android back button both give Back.
// Unlisted keys become Other rather than being dropped.
Key KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F11:
            return Key::F11;
        case SDLK_q:
            return Key::Q;
        default:
            return Key::Other;
    }
}

// SDL numbers the mouse buttons left 1, middle 2, right 3; the game numbers them 0, 2, 1.
int ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Extra buttons, such as the side ones, have no game number; Translate drops the event on
        // a negative result.
        default:
            return -1;
    }
}

}  // namespace

SdlEventTranslator::SdlEventTranslator(Input& input) : input(input), fingers(input) {}

void SdlEventTranslator::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // FromWindow divides by the window size, so a zero size must not get through; the floor of 1
    // prevents that.
    window = glm::max(windowSize, glm::ivec2(1));
    drawable = glm::max(drawableSize, glm::ivec2(1));
}

glm::vec2 SdlEventTranslator::FromWindow(int x, int y) const {
    // Pixel centres, flipped so the origin is the bottom left as the game expects.
    glm::vec2 scale = glm::vec2(drawable) / glm::vec2(window);
    // With an 800 x 600 window on a 1600 x 1200 drawable the scale is 2, so the top left pixel (0,
    // 0) becomes (1, 1199) and the bottom left one (0, 599) becomes (1, 1).
    return {(static_cast<float>(x) + 0.5f) * scale.x,
            static_cast<float>(drawable.y) - (static_cast<float>(y) + 0.5f) * scale.y};
}

// SDL gives finger positions as fractions of the window, so the window size is not needed: (0.25,
// 0.25) on a 1600 x 1200 drawable becomes (400, 900).
glm::vec2 SdlEventTranslator::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y)};
}

SdlEventTranslator::Signal SdlEventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return Signal::Quit;
        // Going to the background can raise both events, so the caller may get Pause twice in a
        // row.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return Signal::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            return Signal::Resume;
        case SDL_WINDOWEVENT:
            return WindowEvent(event.window);

        case SDL_MOUSEMOTION:
            // Touches are read from the finger events; SDL's copies of them as mouse events
            // would count every touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return Signal::None;
            }
            fingers.MouseMove(FromWindow(event.motion.x, event.motion.y));
            return Signal::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return Signal::None;
            }
            int button = ButtonFor(event.button.button);
            if (button < 0) {
                return Signal::None;
            }
            fingers.MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                FromWindow(event.button.x, event.button.y));
            return Signal::None;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return Signal::None;
            }
            float amount = event.wheel.preciseY;
            // A flipped wheel (natural scrolling) reports the opposite sign; negating it gives
            // Scroll one direction on every system.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                amount = -amount;
            }
            input.Scroll(amount);
            return Signal::None;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FingerEvent(event.tfinger);
            return Signal::None;

        case SDL_KEYDOWN:
        case SDL_KEYUP:
            KeyEvent(event.key);
            // F11 reaches Input as a key and also returns a signal. Repeats are checked again here
            // because KeyEvent's early return does not stop this method, and a held F11 would keep
            // toggling.
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                event.key.keysym.sym == SDLK_F11) {
                return Signal::ToggleFullscreen;
            }
            return Signal::None;
        default:
            return Signal::None;
    }
}

SdlEventTranslator::Signal SdlEventTranslator::WindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return Signal::Quit;
        // Minimised or hidden is the phone's background: the game stops. Keyboard focus is
        // deliberately not a signal, or time spent playing in a second window would be paid
        // again as offline income.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return Signal::Pause;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return Signal::Resume;
        // SDL sends this for size changes made by the program as well as by the user. The stored
        // sizes stay as they were until SetSizes is called.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Signal::Resized;
        default:
            return Signal::None;
    }
}

void SdlEventTranslator::FingerEvent(const SDL_TouchFingerEvent& event) {
    glm::vec2 p = FromNormalised(event.x, event.y);
    switch (event.type) {
        case SDL_FINGERDOWN:
            fingers.TouchDown(event.fingerId, p);
            break;
        case SDL_FINGERMOTION:
            fingers.TouchMove(event.fingerId, p);
            break;
        // Translate passes in only the three finger types, so this is SDL_FINGERUP.
        default:
            fingers.TouchUp(event.fingerId, p);
            break;
    }
}

void SdlEventTranslator::KeyEvent(const SDL_KeyboardEvent& event) {
    // A held key reaches Input as one press and one release.
    if (event.repeat != 0) {
        return;
    }
    input.KeyEvent(KeyFor(event.keysym.sym), event.type == SDL_KEYDOWN);
}

}  // namespace eng
