/*
 * Gives each touch a small slot number while it is down and passes it to Input as a finger. The
 * first lone touch also drives mouse button 0, and mouse button 0 in turn acts as finger 0, so
 * either device produces both kinds of input.
 */
#include "engine/input/FingerSlots.hpp"

#include "engine/input/Input.hpp"

#include <algorithm>

namespace eng {

FingerSlots::FingerSlots(Input& input) : input(input) {}

int FingerSlots::ActiveTouchCount() const {
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

// Clears only the records kept here; Input gets no release calls.
void FingerSlots::Forget() {
    used = {};
    mouseFingerDown = false;
    primaryFinger = -1;
}

int FingerSlots::Find(std::int64_t identifier) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        // A released slot keeps its old identifier, so an entry counts only while its used flag is
        // set.
        if (used[static_cast<size_t>(i)] && identifiers[static_cast<size_t>(i)] == identifier) {
            return i;
        }
    }
    return -1;
}

void FingerSlots::TouchDown(std::int64_t identifier, glm::vec2 p) {
    int slot = Find(identifier);
    // A repeated down for a known identifier keeps its slot.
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
    // The count includes this touch, so 1 means it is alone. If the primary finger lifts while a
    // second stays down, a third does not take over the mouse.
    if (primaryFinger < 0 && !mouseFingerDown && ActiveTouchCount() == 1) {
        primaryFinger = slot;
        input.MouseMove(p);
        input.MouseButton(0, true);
    }
}

void FingerSlots::TouchMove(std::int64_t identifier, glm::vec2 p) {
    int slot = Find(identifier);
    if (slot < 0) {
        return;
    }
    input.FingerMove(slot, p);
    if (slot == primaryFinger) {
        input.MouseMove(p);
    }
}

void FingerSlots::TouchUp(std::int64_t identifier, glm::vec2 p) {
    int slot = Find(identifier);
    if (slot < 0) {
        return;
    }
    input.FingerUp(slot, p);
    used[static_cast<size_t>(slot)] = false;
    if (slot == primaryFinger) {
        primaryFinger = -1;
        // Moves the mouse first, so the button is released at the lift point.
        input.MouseMove(p);
        input.MouseButton(0, false);
    }
}

void FingerSlots::MouseButton(int button, bool down, glm::vec2 p) {
    input.MouseMove(p);
    input.MouseButton(button, down);
    if (button != 0) {
        return;
    }
    // If a touch already holds slot 0, the press reaches Input as a mouse button only, and its
    // release then ends no finger.
    if (down && !mouseFingerDown && !used[0]) {
        mouseFingerDown = true;
        input.FingerDown(0, p);
    } else if (!down && mouseFingerDown) {
        mouseFingerDown = false;
        input.FingerUp(0, p);
    }
}

void FingerSlots::MouseMove(glm::vec2 p) {
    input.MouseMove(p);
    if (mouseFingerDown) {
        input.FingerMove(0, p);
    }
}

}  // namespace eng
