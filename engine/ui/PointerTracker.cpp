/*
 * Reduces touches and the mouse to the press, hold and release of one pointer. Update first
 * follows the source it already has and looks for a new press only when no release was reported,
 * so one frame never carries both. It expects one call per frame, because pressed, released and
 * canceled last until the next call.
 */
#include "engine/ui/PointerTracker.hpp"

#include "engine/input/Input.hpp"

namespace eng {

void PointerTracker::Update(const Input& input) {
    frame.pressed = false;
    frame.released = false;
    frame.canceled = false;
    if (!frame.held) {
        // held still has the previous call's value here, so the flag survives the release frame
        // and is cleared one call later.
        frame.pressOverUi = false;
    }

    if (source == Source::Finger) {
        const Touch* mine = nullptr;
        for (const Touch& t : input.Touches()) {
            if (t.fingerId == fingerId) {
                mine = &t;
            }
        }
        if (mine) {
            frame.position = mine->position;
        }
        // A finger missing from the list counts as lost: released and canceled, at its last known
        // position.
        if (!mine || mine->phase == TouchPhase::Ended || mine->phase == TouchPhase::Canceled) {
            frame.released = true;
            frame.canceled = !mine || mine->phase == TouchPhase::Canceled;
            source = Source::None;
        }
    } else if (source == Source::Mouse) {
        frame.position = input.MousePosition();
        if (mouseUpPending || input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) {
            frame.released = true;
            // The button is up but no up event was seen, now or in the press frame, so the press
            // was lost.
            frame.canceled = !mouseUpPending && !input.GetMouseButtonUp(0);
            mouseUpPending = false;
            source = Source::None;
        }
    }

    if (source == Source::None && !frame.released) {
        for (const Touch& t : input.Touches()) {
            if (t.phase == TouchPhase::Began) {
                source = Source::Finger;
                fingerId = t.fingerId;
                frame.position = t.position;
                break;
            }
        }
        if (source == Source::None && input.TouchCount() == 0 && input.GetMouseButtonDown(0)) {
            source = Source::Mouse;
            frame.position = input.MousePosition();
            // Clicked within one frame: the release follows in the next.
            mouseUpPending = input.GetMouseButtonUp(0) && !input.GetMouseButton(0);
        }
        if (source != Source::None) {
            frame.pressed = true;
            frame.pressPosition = frame.position;
            frame.pressOverUi = false;
        }
    }
    frame.held = source != Source::None;
}

}  // namespace eng
