#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Rect.hpp"

#include <glm/vec2.hpp>

#include <string>

namespace eng {

class Engine;
class RectTransform;
class Transform;

// A scrolling list: a viewport that clips and a content rectangle inside it that the player
// drags, with inertia after release, kept within the viewport (a content shorter than the
// viewport stays at its start).
class ScrollView : public Component {
public:
    // The moving rectangle; a direct child of the viewport.
    WeakRef<RectTransform> content;
    // The visible window; the scroll view's own rectangle when unset.
    WeakRef<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    // Share of the speed left after one second of coasting.
    float decelerationRate = 0.135f;
    // Above zero: the content stays as tall as the viewport and at least this many units, so a
    // panel laid out for a tall screen keeps its layout on a short one and scrolls instead.
    float minContentHeight = 0.0f;

    // A scroll view with a clipping viewport filling it and a top-anchored content, under parent.
    static ScrollView* Create(Engine& engine, std::string name, Transform* parent = nullptr);

    // 0 shows the bottom of the content, 1 its top.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // 0 shows the left end, 1 the right end.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    glm::vec2 Velocity() const { return velocity; }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging; }

    // Drag steps in screen pixels, called by the UI input.
    void BeginDrag(glm::vec2 screen);
    void Drag(glm::vec2 screen);
    void EndDrag();

    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewportRect() const;
    // The content's and the viewport's rectangles in the viewport's local units.
    bool Bounds(Rect& contentRect, Rect& viewRect) const;
    // Moves the content by a local offset, held inside the viewport; returns the offset kept.
    glm::vec2 MoveContent(glm::vec2 offset);
    float Normalized(int axis) const;
    // Gives the content its height from minContentHeight and the viewport.
    void FitContentHeight();
    void SetNormalized(int axis, float value);

    glm::vec2 velocity{0.0f};
    glm::vec2 lastLocalPointer{0.0f};
    glm::vec2 frameDelta{0.0f};  // content movement by the finger since the last frame
    bool dragging = false;
};

}  // namespace eng
