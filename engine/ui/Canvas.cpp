/*
 * Fits a UI tree's root to the screen and answers size questions from one scale factor.
 * ScaleFactor memoises what ComputeScaleFactor derives from the screen and the settings; Size and
 * ScreenToCanvasPoint divide by it, and Apply writes it into the object's transform. Enabled
 * canvases sit in a registry, which AllEnabled collects and sorts for drawing.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/EnabledRegistry.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Canvas::~Canvas() {
    // The registry is given this raw pointer, so the entry must be gone before the canvas is.
    EnabledRegistry<Canvas>::Remove(this);
}

Canvas* Canvas::Create(Engine& engine, std::string name, int order) {
    GameObject* o = engine.CreateGameObject(std::move(name));
    o->AddComponent<RectTransform>();
    Canvas* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    return canvas;
}

void Canvas::Awake() {
    if (!gameObject->GetComponent<RectTransform>()) {
        gameObject->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    EnabledRegistry<Canvas>::Add(this);
}

void Canvas::OnDisable() {
    EnabledRegistry<Canvas>::Remove(this);
}

float Canvas::ScaleFactor() const {
    const Screen& s = GetEngine().screen;
    ScaleMemo& m = scaleMemo;
    if (!m.made || m.width != s.width || m.height != s.height ||
        m.referenceResolution != referenceResolution ||
        m.matchWidthOrHeight != matchWidthOrHeight || m.fitReference != fitReference ||
        m.minimumScale != minimumScale || m.minimumSize != minimumSize) {
        // The initialisers follow the field order of ScaleMemo, with the computed scale last.
        m = ScaleMemo{
            true,         s.width,      s.height,    referenceResolution, matchWidthOrHeight,
            fitReference, minimumScale, minimumSize, ComputeScaleFactor()};
    }
    return m.scale;
}

float Canvas::ComputeScaleFactor() const {
    const Screen& s = GetEngine().screen;
    if (s.width <= 0 || s.height <= 0 || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        // A minimised window or an unset reference gives scale 1, which keeps zero out of the
        // logarithms below and out of the divisions by the scale in Size and ScreenToCanvasPoint.
        return 1.0f;
    }
    float byWidth = static_cast<float>(s.width) / referenceResolution.x;
    float byHeight = static_cast<float>(s.height) / referenceResolution.y;
    if (fitReference) {
        // The whole reference rectangle on screen: a panel authored inside it never leaves it.
        const float fit = std::min(byWidth, byHeight);
        if (minimumScale <= 0.0f || minimumSize.x <= 0.0f || minimumSize.y <= 0.0f) {
            return fit;
        }
        const float points = s.pixelsPerPoint > 0.0f ? s.pixelsPerPoint : 1.0f;
        // The last two ratios cap the floor so that minimumSize units still fit. With reference
        // 1080x1920, minimumSize 1080x1080, minimumScale 0.8 and one pixel per point, a 1920x1080
        // screen fits at 0.5625; the floor is min(0.8, 1.78, 1.0) = 0.8, so the canvas becomes
        // 2400x1350 units.
        const float floor =
            std::min({minimumScale * points, static_cast<float>(s.width) / minimumSize.x,
                      static_cast<float>(s.height) / minimumSize.y});
        return std::max(fit, floor);
    }
    // Blend in log space so that halving one side and doubling the other cancel out.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For example, ratios 0.5 and 2 have logarithms -1 and 1; at match 0.5 they meet at 0, giving
    // scale 1, where a plain average would give 1.25.
    return std::exp2(std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match);
}

glm::vec2 Canvas::Size() const {
    const Screen& s = GetEngine().screen;
    return glm::vec2(static_cast<float>(std::max(s.width, 0)),
                     static_cast<float>(std::max(s.height, 0))) /
           ScaleFactor();
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen) const {
    return screen / ScaleFactor();
}

void Canvas::Apply() const {
    const Screen& s = GetEngine().screen;
    float scale = ScaleFactor();
    glm::vec2 pivot(0.5f);
    if (const auto* rect = gameObject->GetComponent<RectTransform>()) {
        pivot = rect->pivot;
    }
    // The object's origin is its pivot, so it goes at that fraction of the screen: pivot 0.5 on
    // 1080x1920 pixels lands at (540, 960), which puts the lower-left corner at pixel (0, 0).
    glm::vec3 centre(static_cast<float>(s.width) * pivot.x, static_cast<float>(s.height) * pivot.y,
                     0.0f);
    if (Transform* parent = transform->Parent()) {
        // Unusual, but a canvas under another object still covers the screen.
        transform->SetPosition(centre);
        transform->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        glm::vec3 ps = parent->LossyScale();
        // Dividing by the parent's world scale cancels it, so one canvas unit still spans scale
        // pixels.
        transform->localScale = glm::vec3(scale / ps.x, scale / ps.y, 1.0f / ps.z);
    } else {
        transform->localPosition = centre;
        transform->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        transform->localScale = glm::vec3(scale, scale, 1.0f);
    }
}

void Canvas::AllEnabled(const Engine& engine, std::vector<Canvas*>& out) {
    EnabledRegistry<Canvas>::Collect(engine, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->Sequence() < b->Sequence();
    });
}

}  // namespace eng
