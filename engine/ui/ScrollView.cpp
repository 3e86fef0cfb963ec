/*
 * Keeps a content rectangle inside a viewport while it is dragged, coasts or is set to a
 * normalized position. Once Create has built the objects, scrolling goes through MoveContent,
 * which measures both rectangles with Bounds and clamps the result. BeginDrag must come before
 * Drag, which moves the content at once and gathers the finger's movement in frameDelta.
 * LateUpdate turns that into velocity while the drag lasts and spends it as a coast after EndDrag.
 */
#include "engine/ui/ScrollView.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/VerticalLayout.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

ScrollView* ScrollView::Create(Engine& engine, std::string name, Transform* parent) {
    RectTransform* root = RectTransform::Create(engine, std::move(name), parent);
    // An invisible image so that a drag anywhere over the list, even between rows, scrolls it.
    root->gameObject->AddComponent<Image>()->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    auto* view = root->gameObject->AddComponent<ScrollView>();

    RectTransform* port = RectTransform::Create(engine, "Viewport", root->transform);
    port->Stretch();
    port->gameObject->AddComponent<ClipRect>();

    RectTransform* list = RectTransform::Create(engine, "Content", port->transform);
    // Anchored along the viewport's top edge with the pivot there too, so the width follows the
    // viewport and added height grows downwards.
    list->anchorMin = glm::vec2(0.0f, 1.0f);
    list->anchorMax = glm::vec2(1.0f, 1.0f);
    list->pivot = glm::vec2(0.5f, 1.0f);
    list->sizeDelta = glm::vec2(0.0f, 0.0f);
    list->SetAnchoredPosition(glm::vec2(0.0f));

    view->viewport = port;
    view->content = list;
    return view;
}

RectTransform* ScrollView::ViewportRect() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return gameObject->GetComponent<RectTransform>();
}

// Only the content's own position and scale are applied, so it must be a direct child of the
// viewport for both rectangles to share units. Neither output is written on failure.
bool ScrollView::Bounds(Rect& contentRect, Rect& viewRect) const {
    RectTransform* view = ViewportRect();
    RectTransform* list = content.Get();
    if (!view || !list) {
        return false;
    }
    viewRect = view->LocalRect();
    // Measured before localPosition is read, because looking at a rectangle may follow its anchors
    // and move it.
    Rect local = list->LocalRect();
    glm::vec2 scale(list->transform->localScale);
    glm::vec2 at(list->transform->localPosition);
    contentRect = {at + local.min * scale, at + local.max * scale};
    return true;
}

// An axis switched off ignores its offset but is still clamped, so a resize is corrected there
// too.
glm::vec2 ScrollView::MoveContent(glm::vec2 offset) {
    Rect c;
    Rect v;
    if (!Bounds(c, v)) {
        return glm::vec2(0.0f);
    }
    glm::vec2 applied(0.0f);
    const bool axisOn[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        float size = c.max[axis] - c.min[axis];
        float viewSize = v.max[axis] - v.min[axis];
        float minAfter = c.min[axis] + (axisOn[axis] ? offset[axis] : 0.0f);
        if (size <= viewSize) {
            // Short content rests at its start: the top, or the left end.
            minAfter = axis == 1 ? v.max[axis] - size : v.min[axis];
        } else {
            // Content larger than the view must cover it: with a view of 0 to 100 and a size of
            // 300, the lower edge stays between -200 (top shown) and 0 (bottom shown). The branch
            // above keeps these bounds in order, as std::clamp requires.
            minAfter = std::clamp(minAfter, v.max[axis] - size, v.min[axis]);
        }
        applied[axis] = minAfter - c.min[axis];
    }
    RectTransform* list = content.Get();
    list->transform->localPosition.x += applied.x;
    list->transform->localPosition.y += applied.y;
    return applied;
}

float ScrollView::Normalized(int axis) const {
    Rect c;
    Rect v;
    if (!Bounds(c, v)) {
        return 0.0f;
    }
    float room = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    if (room <= 0.0f) {
        // With no room to scroll, this reports the end where MoveContent rests short content.
        return axis == 1 ? 1.0f : 0.0f;
    }
    return (v.min[axis] - c.min[axis]) / room;
}

void ScrollView::SetNormalized(int axis, float value) {
    if (RectTransform* list = content.Get()) {
        if (auto* layout = list->gameObject->GetComponent<VerticalLayout>()) {
            // Laid out first so that the room below is measured from the rows as they are now.
            layout->Apply();
        }
    }
    Rect c;
    Rect v;
    if (!Bounds(c, v)) {
        return;
    }
    float t = std::clamp(value, 0.0f, 1.0f);
    float room = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
    glm::vec2 offset(0.0f);
    // Inverse of Normalized: with v.min at 0 and a room of 200, a value of 0.25 wants the lower
    // edge at -50, and the offset is the way there from c.min.
    offset[axis] = (v.min[axis] - t * std::max(room, 0.0f)) - c.min[axis];
    // Setting a position moves the content whichever axes the player may drag.
    bool savedH = horizontal;
    bool savedV = vertical;
    horizontal = vertical = true;
    MoveContent(offset);
    horizontal = savedH;
    vertical = savedV;
    // Otherwise a coast still running would carry the content away from the position just set.
    velocity[axis] = 0.0f;
}

float ScrollView::VerticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
float ScrollView::HorizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollView::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}

void ScrollView::BeginDrag(glm::vec2 screen) {
    RectTransform* view = ViewportRect();
    if (!view) {
        return;
    }
    dragging = true;
    velocity = glm::vec2(0.0f);
    frameDelta = glm::vec2(0.0f);
    // Kept in the viewport's units, which do not shift as the content moves under the finger.
    lastLocalPointer = view->ScreenToLocalPoint(screen);
}

void ScrollView::Drag(glm::vec2 screen) {
    RectTransform* view = ViewportRect();
    if (!dragging || !view) {
        return;
    }
    glm::vec2 local = view->ScreenToLocalPoint(screen);
    glm::vec2 delta = local - lastLocalPointer;
    lastLocalPointer = local;
    if (!horizontal) {
        delta.x = 0.0f;
    }
    if (!vertical) {
        delta.y = 0.0f;
    }
    MoveContent(delta);
    // Adds up over several calls in one frame until LateUpdate takes it. This is the movement
    // asked for, not the part MoveContent allowed.
    frameDelta += delta;
}

void ScrollView::EndDrag() {
    dragging = false;
    if (!inertia) {
        velocity = glm::vec2(0.0f);
    }
}

// Further Drag calls of the same press do nothing until another BeginDrag.
void ScrollView::OnDisable() {
    dragging = false;
    velocity = glm::vec2(0.0f);
}

void ScrollView::FitContentHeight() {
    RectTransform* view = ViewportRect();
    RectTransform* list = content.Get();
    if (minContentHeight <= 0.0f || !view || !list) {
        return;
    }
    // With a minimum of 800, a viewport of 600 gives 800 and scrolls by 200, while one of 1000
    // gives 1000 and does not scroll.
    const float height = std::max(view->Size().y, minContentHeight);
    list->SetSize(glm::vec2(list->Size().x, height));
}

void ScrollView::LateUpdate() {
    FitContentHeight();
    float dt = GetTime().unscaledDeltaTime;
    // The drag branch divides by dt, so a frame without time must stop here.
    if (dt <= 0.0f) {
        return;
    }
    if (dragging) {
        // The speed follows the finger, smoothed over a few frames, for the coast after release.
        float k = std::min(1.0f, dt * 10.0f);
        // At dt 0.02, k is 0.2: a movement of 10 units means 500 per second, and a speed of 0
        // rises to 100. A resting finger adds nothing, so the speed fades before release.
        velocity += (frameDelta / dt - velocity) * k;
        frameDelta = glm::vec2(0.0f);
        return;
    }
    if (velocity == glm::vec2(0.0f)) {
        MoveContent(glm::vec2(0.0f));  // the content may have grown or shrunk
        return;
    }
    glm::vec2 wanted = velocity * dt;
    glm::vec2 applied = MoveContent(wanted);
    for (int axis = 0; axis < 2; ++axis) {
        // The clamp cut the step short; the tolerance keeps float rounding from ending a coast
        // early.
        if (std::abs(applied[axis] - wanted[axis]) > 1e-3f) {
            velocity[axis] = 0.0f;  // reached an end
        }
    }
    // Raising the rate to dt makes the slowdown independent of frame rate: two steps of half a
    // second leave the same 0.135 as one of a second.
    velocity *= std::pow(decelerationRate, dt);
    // The decay alone only approaches zero, so a crawl below one unit per second is ended here.
    if (glm::length(velocity) < 1.0f) {
        velocity = glm::vec2(0.0f);
    }
}

}  // namespace eng
