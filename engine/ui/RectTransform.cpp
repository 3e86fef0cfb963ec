/*
 * Resolves UI layout on demand. Size climbs to the top of the tree first, then SizeUnder works out
 * each level on the way back, either placing a canvas over the screen or moving the local position
 * along with its anchors. So even const queries may write to this transform and those above it,
 * and methods that need lastReference or the world matrix must ask for the size first.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace eng {

// Keeps the x and y axes and the translation as columns, so a point (x, y, 1) is rotated, scaled
// and moved in one product.
glm::mat3 ScreenPart(const glm::mat4& m) {
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                     glm::vec3(m[3].x, m[3].y, 1.0f));
}

RectTransform* RectTransform::Create(Engine& engine, std::string name, Transform* parent) {
    GameObject* o = engine.CreateGameObject(std::move(name), parent);
    return o->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform->Parent();
    return p ? p->gameObject->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = transform; t != nullptr; t = t->Parent()) {
        if (Canvas* c = t->gameObject->GetComponent<Canvas>()) {
            // No early exit: the outermost canvas wins when canvases are nested.
            found = c;
        }
    }
    return found;
}

glm::vec2 RectTransform::Reference(const RectTransform* parent, glm::vec2 parentSize) const {
    if (!parent) {
        return glm::vec2(0.0f);
    }
    // The parent's lower-left corner measured from its own pivot. In a parent 1000 wide with pivot
    // 0.5, it is at -500, and anchors both at 1 put the reference at 500, the right edge.
    glm::vec2 parentMin = -parent->pivot * parentSize;
    return parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::FollowAnchors(glm::vec2 reference) const {
    // The first look only records the reference, so a local position set earlier stands. Later a
    // reference going from 500 to 600 moves the local position by 100 and leaves the anchored one
    // unchanged.
    if (referenceKnown && reference != lastReference) {
        glm::vec2 shift = reference - lastReference;
        transform->localPosition.x += shift.x;
        transform->localPosition.y += shift.y;
    }
    referenceKnown = true;
    lastReference = reference;
}

glm::vec2 RectTransform::SizeUnder(const RectTransform* parent, glm::vec2 parentSize) const {
    if (Canvas* canvas = gameObject->GetComponent<Canvas>()) {
        // A canvas is driven by the screen, not by anything above it.
        canvas->Apply();
        return canvas->Size();
    }
    FollowAnchors(Reference(parent, parentSize));
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    return SizeUnder(parent, parentSize);
}

glm::vec2 RectTransform::AnchoredPosition() const {
    // Called for its side effect: it brings lastReference and the local position up to date.
    Size();
    return glm::vec2(transform->localPosition) - lastReference;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Size();
    transform->localPosition.x = lastReference.x + position.x;
    transform->localPosition.y = lastReference.y + position.y;
}

void RectTransform::SetSize(glm::vec2 size) {
    const RectTransform* parent = ParentRect();
    glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    // The inverse of SizeUnder: 800 wide across a full span of a 1000 wide parent stores -200.
    sizeDelta = size - parentSize * (anchorMax - anchorMin);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    // The anchors must be set before SetAnchoredPosition, which measures from the reference they
    // define. With left 100, right 0 and pivot 0.5, sizeDelta.x is -100 and the anchored x is 50.
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(-(left + right), -(bottom + top));
    // The pivot sits between the insets in proportion, so the anchored position is zero.
    SetAnchoredPosition(
        glm::vec2(left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y));
}

Rect RectTransform::LocalRect() const {
    glm::vec2 size = Size();
    return Rect::FromPositionSize(-pivot * size, size);
}

glm::mat3 RectTransform::LocalToScreenMatrix() const {
    Size();  // places the canvas and follows the anchors first
    return ScreenPart(transform->LocalToWorldMatrix());
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screen) const {
    glm::mat3 m = LocalToScreenMatrix();
    // A matrix flattened by a zero scale has no inverse, so the point falls back to the pivot.
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(glm::inverse(m) * glm::vec3(screen, 1.0f));
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    Rect r = LocalRect();  // places the canvas and follows the anchors, as below
    glm::mat3 m = ScreenPart(transform->LocalToWorldMatrix());
    auto at = [&m](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
    return {at(r.min.x, r.min.y), at(r.min.x, r.max.y), at(r.max.x, r.max.y), at(r.max.x, r.min.y)};
}

Rect RectTransform::ScreenBounds() const {
    auto c = ScreenCorners();
    // Starts from a real corner, since a zero rectangle would pull the origin into the bounds.
    Rect b{c[0], c[0]};
    for (const auto& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::mat3 m = LocalToScreenMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        return false;  // scaled to nothing
    }
    // Testing in local space keeps the hit exact for rotated rectangles, where ScreenBounds would
    // be too large.
    glm::vec2 local(glm::inverse(m) * glm::vec3(screen, 1.0f));
    return LocalRect().Contains(local);
}

}  // namespace eng
