/*
 * Turns one pointer's frames into button presses and scroll drags. Process runs press, move and
 * release in that order, so a press and release within one frame still make a click. Press
 * remembers the button and scroll view under the finger, a long enough move hands the gesture to
 * the scroll view alone, and Release settles what is left and clears the state.
 */
#include "engine/ui/UiInput.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerTracker.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UiTree.hpp"

#include <glm/geometric.hpp>

#include <vector>

namespace eng {

namespace {
// The nearest active and enabled T on the object or above it.
template <class T>
T* FindUp(GameObject* object) {
    // Starts at the object itself, and a disabled T does not end the search: the climb goes on to
    // its parents.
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
    if (pointer.held && !pointer.pressed) {
        ScrollView* view = scroll.Get();
        if (view && !dragging &&
            glm::distance(pointer.position, pointer.pressPosition) > dragThreshold) {
            dragging = true;
            // The drag starts where the finger went down, so the list follows it exactly.
            view->BeginDrag(pointer.pressPosition);
            // Cancelling and forgetting the button keeps a scroll that started on it from ending
            // as a click in Release.
            if (Button* b = button.Get()) {
                b->CancelPress();
            }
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

void UiInput::Press(Engine& engine, PointerFrame& pointer) {
    button = WeakRef<Button>();
    scroll = WeakRef<ScrollView>();
    dragging = false;
    GameObject* top = TopHit(engine, pointer.position);
    pointer.pressOverUi = top != nullptr;
    if (!top) {
        return;
    }
    // Both are looked up on their own, so a button inside a list holds the press until the
    // threshold is passed.
    scroll = FindUp<ScrollView>(top);
    if (Button* b = FindUp<Button>(top)) {
        button = b;
        b->PointerDown();
    }
}

void UiInput::Release(Engine& engine, const PointerFrame& pointer) {
    if (ScrollView* view = scroll.Get(); view && dragging) {
        view->EndDrag();
    }
    if (Button* b = button.Get()) {
        // A canceled pointer counts as released outside, whatever lies under it.
        GameObject* top = pointer.canceled ? nullptr : TopHit(engine, pointer.position);
        // Searching upwards again lets a release over a child of the button, such as its label,
        // still count.
        b->PointerUp(top != nullptr && FindUp<Button>(top) == b);
    }
    button = WeakRef<Button>();
    scroll = WeakRef<ScrollView>();
    dragging = false;
}

}  // namespace eng
