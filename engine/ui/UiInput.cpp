/*
 * Turns one pointer's press, movement and release into button clicks or scroll drags. Press
 * remembers the button and scroll view under the pointer, Process hands the gesture to the scroll
 * view once it moves far enough, and Release ends whichever is left. The last click is kept across
 * gestures so that Press can swallow a second tap that would land on something else.
 */
#include "engine/ui/UiInput.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerTracker.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UiTree.hpp"

#include <glm/geometric.hpp>

#include <vector>

namespace eng {

namespace {
// The nearest active and enabled T on the object or above it.
template <class T>
T* FindUp(GameObject* object) {
    // A disabled component does not end the search; it goes on to the parents, so a press on a
    // label finds the button around it.
    for (Transform* t = &object->transform; t != nullptr; t = t->Parent()) {
        T* found = nullptr;
        t->gameObject->template ForEachComponent<T>([&found](T* c) {
            if (!found && c->IsActiveAndEnabled()) {
                found = c;
            }
        });
        if (found) {
            return found;
        }
    }
    return nullptr;
}

GameObject* TopHit(const Engine& engine, glm::vec2 screen) {
    std::vector<Graphic*> hits;
    UiTree::Raycast(engine, screen, hits);
    return hits.empty() ? nullptr : hits.front()->gameObject;
}
}  // namespace

void UiInput::Process(Engine& engine, PointerFrame& pointer) {
    if (pointer.pressed) {
        Press(engine, pointer);
    }
    // A press and a release can arrive in the same frame; both are then handled, without a drag
    // between them.
    if (pointer.held && !pointer.pressed) {
        ScrollView* view = scroll.Get();
        if (view && !dragging &&
            glm::distance(pointer.position, pointer.pressPosition) > dragThreshold) {
            dragging = true;
            // The drag starts where the finger went down, so the list follows it exactly.
            view->BeginDrag(pointer.pressPosition);
            if (Button* b = button.Get()) {
                b->CancelPress();
            }
            // Release finds no button after this, so lifting the finger at the end of a drag
            // cannot click.
            button = WeakRef<Button>();
        }
        if (view && dragging) {
            view->Drag(pointer.position);
        }
    }
    if (pointer.released) {
        Release(engine, pointer);
    }
}

bool UiInput::IsTapThrough(const Engine& engine, glm::vec2 at, const Button* under) const {
    // Without the clicked flag, the initial clickTime of 0 would pass for a click at startup. With
    // 0.3 seconds allowed, a click at 10.0 still counts for a press at 10.2.
    return clicked && engine.time.unscaledTime - clickTime < doubleTapSeconds &&
           clickArea.Contains(at) && under != clickButton.Get();
}

void UiInput::Press(Engine& engine, PointerFrame& pointer) {
    button = WeakRef<Button>();
    scroll = WeakRef<ScrollView>();
    dragging = false;
    GameObject* top = TopHit(engine, pointer.position);
    Button* under = top ? FindUp<Button>(top) : nullptr;
    if (IsTapThrough(engine, pointer.position, under)) {
        // Returning with button and scroll empty makes the rest of this gesture do nothing.
        pointer.pressOverUi = true;  // the world does not see it either
        return;
    }
    // Any raycast target counts, even one with no button or scroll view above it.
    pointer.pressOverUi = top != nullptr;
    if (!top) {
        return;
    }
    scroll = FindUp<ScrollView>(top);
    if (under) {
        button = under;
        under->PointerDown();
    }
}

void UiInput::Release(Engine& engine, const PointerFrame& pointer) {
    if (ScrollView* view = scroll.Get(); view && dragging) {
        view->EndDrag();
    }
    if (Button* b = button.Get()) {
        GameObject* top = pointer.canceled ? nullptr : TopHit(engine, pointer.position);
        // The area is taken before PointerUp, since what the click sets off may move or close the
        // button.
        const auto* rect = b->gameObject->GetComponent<RectTransform>();
        const Rect area = rect ? rect->ScreenBounds() : Rect{pointer.position, pointer.position};
        // A click needs the finger to lift over the button it pressed; a canceled pointer has no
        // top and so counts as outside.
        if (b->PointerUp(top != nullptr && FindUp<Button>(top) == b)) {
            clicked = true;
            clickTime = engine.time.unscaledTime;
            clickButton = b;
            clickArea = area;
        }
    }
    button = WeakRef<Button>();
    scroll = WeakRef<ScrollView>();
    dragging = false;
}

}  // namespace eng
