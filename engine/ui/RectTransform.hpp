#pragma once
#include "engine/scene/Component.hpp"
#include "engine/ui/Rect.hpp"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace eng {

class Canvas;
class Engine;

// The rectangle of a UI object, laid out in its parent's rectangle by anchors, pivot and size.
// It sits beside the object's Transform: the Transform's local position is the pivot's place in
// the parent (canvas units), so position tweens move UI like any object, while the anchored
// position is that place measured from the anchors. When the parent's rectangle changes (a new
// screen size, a new parent) the anchored position is kept and the local position follows.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // Size beyond the span of the anchors (the whole size when both anchors meet).
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // A new UI object (a game object with a RectTransform) under parent.
    static RectTransform* Create(Engine& engine, std::string name, Transform* parent = nullptr);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Width and height in own local units.
    glm::vec2 Size() const;
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(glm::vec2 size);
    // Anchors to the parent's corners, inset by the given margins (all 0: fill the parent).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // The rectangle relative to the pivot, in own local units.
    Rect LocalRect() const;

    // From own local units (relative to the pivot) to screen pixels.
    glm::mat3 LocalToScreenMatrix() const;
    glm::vec2 ScreenToLocalPoint(glm::vec2 screen) const;
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The screen-aligned bounds of the corners.
    Rect ScreenBounds() const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The parent's RectTransform, or null at the top of a UI tree.
    RectTransform* ParentRect() const;
    // The canvas this rectangle is drawn on, or null.
    Canvas* RootCanvas() const;

    // Size given the parent's rectangle, for callers that walk the tree top-down (drawing,
    // raycasts) and already know it; brings the local position in line with the anchors.
    glm::vec2 SizeUnder(const RectTransform* parent, glm::vec2 parentSize) const;

private:
    // Keeps the anchored position when the anchor reference point moved since the last look.
    void FollowAnchors(glm::vec2 reference) const;
    glm::vec2 Reference(const RectTransform* parent, glm::vec2 parentSize) const;

    mutable bool referenceKnown = false;
    mutable glm::vec2 lastReference{0.0f};
};

// 2D part of a 4x4 transform (x and y only): how UI local points land on the screen.
glm::mat3 ScreenPart(const glm::mat4& m);

}  // namespace eng
