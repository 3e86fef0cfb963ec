/*
 * Gathers raw input events between frames and turns them into a state that holds steady for one
 * frame. Each feed method first hands its event to Report, then writes to the fingers, the button
 * flags, the pending scroll or the key sets. BeginFrame moves what was gathered into the per-frame
 * values and empties the collectors for the next round. Held buttons, held keys and the mouse
 * position skip that step and change as soon as they are fed.
 */
#include "engine/input/Input.hpp"

#include <algorithm>

namespace eng {

// The range test comes first, so a button outside 0 to 2 reads as not pressed instead of indexing
// past the array.
bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && buttons[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && buttonsDownFrame[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && buttonsUpFrame[static_cast<size_t>(button)];
}

// Runs at the top of each feed method, so an event is counted and passed on even when the method
// then ignores it, such as mouse button 7. Calling an empty std::function would throw, hence the
// test.
void Input::Report(const InputFeed& event) const {
    ++feedCount;
    if (onFeed) {
        onFeed(event);
    }
}

// Goes through the same public methods as live input, so a played back event is counted and seen
// by onFeed too.
void Input::Feed(const InputFeed& e) {
    using K = InputFeed::Kind;
    switch (e.kind) {
        case K::FingerDown:
            FingerDown(e.id, e.position);
            break;
        case K::FingerMove:
            FingerMove(e.id, e.position);
            break;
        case K::FingerUp:
            FingerUp(e.id, e.position);
            break;
        case K::MouseMove:
            MouseMove(e.position);
            break;
        case K::MouseButton:
            MouseButton(e.id, e.down);
            break;
        case K::Scroll:
            Scroll(e.amount);
            break;
        case K::Key:
            KeyEvent(static_cast<Key>(e.id), e.down);
            break;
        case K::Clear:
            Clear();
            break;
    }
}

void Input::FingerDown(int fingerId, glm::vec2 position) {
    Report({InputFeed::Kind::FingerDown, fingerId, position});
    for (auto& f : fingers) {
        if (f.id == fingerId) {
            f.position = position;
            f.down = true;
            f.began = true;
            return;
        }
    }
    fingers.push_back({fingerId, position, position, true, true, false, false});
}

void Input::FingerMove(int fingerId, glm::vec2 position) {
    Report({InputFeed::Kind::FingerMove, fingerId, position});
    for (auto& f : fingers) {
        if (f.id == fingerId && f.down) {
            f.position = position;
        }
    }
}

void Input::FingerUp(int fingerId, glm::vec2 position) {
    Report({InputFeed::Kind::FingerUp, fingerId, position});
    for (auto& f : fingers) {
        if (f.id == fingerId && f.down) {
            f.position = position;
            f.down = false;
            f.ended = true;
        }
    }
}

void Input::MouseMove(glm::vec2 position) {
    Report({InputFeed::Kind::MouseMove, 0, position});
    mousePosition = position;
}

void Input::MouseButton(int button, bool down) {
    Report({InputFeed::Kind::MouseButton, button, {}, down});
    if (button < 0 || button >= 3) {
        return;
    }
    auto b = static_cast<size_t>(button);
    // A press and a release between two frames set both flags: the next frame then reports down
    // and up, although the button already reads as not held.
    if (down) {
        buttonsPressedEvent[b] = true;
    } else {
        buttonsReleasedEvent[b] = true;
    }
    buttons[b] = down;
}

void Input::Scroll(float amount) {
    Report({InputFeed::Kind::Scroll, 0, {}, false, amount});
    pendingScroll += amount;
}

void Input::KeyEvent(Key key, bool down) {
    Report({InputFeed::Kind::Key, static_cast<int>(key), {}, down});
    if (down) {
        // The second field of the insert result is true only for a key not yet held, so repeated
        // down events do not count as new presses.
        if (keysHeld.insert(key).second) {
            pendingKeysDown.insert(key);
        }
    } else {
        // The pending press stays, so a key tapped between two frames still shows in GetKeyDown
        // while GetKey is already false.
        keysHeld.erase(key);
    }
}

// Touches vanish at once, without an Ended phase. The mouse position and the feed count are kept.
void Input::Clear() {
    Report({InputFeed::Kind::Clear});
    fingers.clear();
    touches.clear();
    buttons = {};
    buttonsPressedEvent = {};
    buttonsReleasedEvent = {};
    buttonsDownFrame = {};
    buttonsUpFrame = {};
    pendingScroll = 0.0f;
    scroll = 0.0f;
    keysHeld.clear();
    pendingKeysDown.clear();
    keysDown.clear();
}

void Input::BeginFrame() {
    // Fingers that ended last frame are gone now.
    touches.clear();
    for (auto& f : fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A finger going from (10, 10) to (14, 10) gives (4, 0) and Moved; with no further move
        // the next frame gives zero and Stationary.
        t.deltaPosition = f.began ? glm::vec2(0.0f) : f.position - f.lastPosition;
        if (f.began && f.ended) {
            // Down and up between two frames: report the press now, the release next frame.
            t.phase = TouchPhase::Began;
            f.ended = false;
            f.down = true;
            f.pendingRelease = true;
        } else if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase =
                (t.deltaPosition == glm::vec2(0.0f)) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches.push_back(t);
        f.lastPosition = f.position;
        f.began = false;
    }
    // Must run before the loop below, which marks fingers as ended whose release is still to be
    // reported; erasing after it would drop them without an Ended touch.
    fingers.erase(
        std::remove_if(fingers.begin(), fingers.end(), [](const Finger& f) { return f.ended; }),
        fingers.end());
    for (auto& f : fingers) {
        if (f.pendingRelease) {
            f.pendingRelease = false;
            f.down = false;
            f.ended = true;
        }
    }

    for (size_t b = 0; b < 3; ++b) {
        buttonsDownFrame[b] = buttonsPressedEvent[b];
        buttonsUpFrame[b] = buttonsReleasedEvent[b];
        buttonsPressedEvent[b] = false;
        buttonsReleasedEvent[b] = false;
    }
    scroll = pendingScroll;
    pendingScroll = 0.0f;
    keysDown = pendingKeysDown;
    pendingKeysDown.clear();
}

}  // namespace eng
