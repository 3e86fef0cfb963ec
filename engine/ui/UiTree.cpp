#include "engine/ui/UiTree.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <span>

namespace eng {

namespace {
// Visits every active, enabled graphic back to front and hands it to the sink with where it
// lands on the screen: drawing keeps them all, a raycast only tests them against its point.
// A raycast skips what a clip keeps away from its point (most of a scrolled list), and the
// search for the topmost target walks front to back and stops at it: nothing skipped could be
// hit, and the anchors left unfollowed are followed by the next look at their rectangles
// (every query of a size or position, and every drawn frame).
template <class Sink>
struct Walk {
    Sink& sink;
    int canvasIndex;

    const GameObject* root;

    void Visit(const GameObject& object, const RectTransform* parentRect, glm::vec2 parentSize,
               const glm::mat4& parentMatrix, Rect clip) {
        if (sink.Done() || !object.ActiveSelf() || object.IsDestroyRequested() ||
            sink.ClippedAway(clip)) {
            return;
        }
        if (&object != root) {
            // A canvas further down draws in its own turn, by its own sorting order.
            if (const auto* inner = object.GetComponent<Canvas>(); inner && inner->Enabled()) {
                return;
            }
        }
        const RectTransform* rect = object.GetComponent<RectTransform>();
        glm::vec2 size(0.0f);
        if (rect) {
            size = rect->SizeUnder(parentRect, parentSize);  // may move the local position
        }
        glm::mat4 matrix = parentMatrix * object.transform.KeptLocalMatrix();
        glm::mat3 toScreen = ScreenPart(matrix);
        Rect local = rect ? Rect::FromPositionSize(-rect->pivot * size, size) : Rect{};
        if (rect) {
            if (const auto* clipper = object.GetComponent<ClipRect>();
                clipper && clipper->Enabled()) {
                clip = clip.Intersect(ScreenBoundsOf(toScreen, local));
                if (sink.ClippedAway(clip)) {
                    return;
                }
            }
            if constexpr (!Sink::kFrontFirst) {
                AddGraphics(object, toScreen, local, clip);
            }
        }
        const auto& children = object.transform.Children();
        if constexpr (Sink::kFrontFirst) {
            // Children lie over their parent, later siblings over earlier ones.
            for (auto child = children.rbegin(); child != children.rend() && !sink.Done();
                 ++child) {
                Visit(*(*child)->gameObject, rect, size, matrix, clip);
            }
            if (rect && !sink.Done()) {
                AddGraphics(object, toScreen, local, clip);
            }
        } else {
            for (const Transform* child : children) {
                Visit(*child->gameObject, rect, size, matrix, clip);
            }
        }
    }

    void AddGraphics(const GameObject& object, const glm::mat3& toScreen, const Rect& local,
                     const Rect& clip) {
        object.ForEachComponent<const Graphic>([&](const Graphic* g) {
            if (g->Enabled()) {
                sink.Add(*g, toScreen, local, clip, canvasIndex);
            }
        });
    }

    static Rect ScreenBoundsOf(const glm::mat3& m, const Rect& r) {
        glm::vec2 corners[4] = {glm::vec2(m * glm::vec3(r.min.x, r.min.y, 1.0f)),
                                glm::vec2(m * glm::vec3(r.min.x, r.max.y, 1.0f)),
                                glm::vec2(m * glm::vec3(r.max.x, r.max.y, 1.0f)),
                                glm::vec2(m * glm::vec3(r.max.x, r.min.y, 1.0f))};
        Rect b{corners[0], corners[0]};
        for (const auto& p : corners) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }
};

template <class Sink>
void WalkAll(const Engine& engine, Sink& sink) {
    std::vector<Canvas*> canvases;
    Canvas::AllEnabled(engine, canvases);
    for (size_t n = 0; n < canvases.size() && !sink.Done(); ++n) {
        const size_t i = Sink::kFrontFirst ? canvases.size() - 1 - n : n;
        Canvas* canvas = canvases[i];
        canvas->Apply();
        const GameObject& root = *canvas->gameObject;
        // The canvas object's own matrix comes from its parents (identity at the root).
        Transform* parent = root.transform.Parent();
        glm::mat4 above = parent ? parent->LocalToWorldMatrix() : glm::mat4(1.0f);
        Walk<Sink> walk{sink, static_cast<int>(i), &root};
        walk.Visit(root, nullptr, glm::vec2(0.0f), above, Rect::Everything());
    }
}

struct DrawSink {
    std::vector<UiDrawItem>& out;
    static constexpr bool kFrontFirst = false;
    static bool Done() { return false; }
    static bool ClippedAway(const Rect& /*clip*/) { return false; }
    void Add(const Graphic& g, const glm::mat3& toScreen, const Rect& local, const Rect& clip,
             int canvasIndex) {
        UiDrawItem item;
        item.graphic = &g;
        item.localToScreen = toScreen;
        item.localRect = local;
        item.color = g.DrawColor();
        item.clip = clip;
        item.canvasIndex = canvasIndex;
        out.push_back(item);
    }
};

// Tests each graphic as the walk meets it, so nothing is kept of those the point misses.
struct HitSink {
    glm::vec2 screen;
    std::vector<Graphic*>& hits;  // back to front until the walk is over
    bool anyWillDo = false;       // stop at the first hit
    static constexpr bool kFrontFirst = false;
    bool Done() const { return anyWillDo && !hits.empty(); }
    bool ClippedAway(const Rect& clip) const { return !clip.Contains(screen); }
    void Add(const Graphic& g, const glm::mat3& toScreen, const Rect& local, const Rect& clip,
             int /*canvasIndex*/) {
        if (!g.raycastTarget || !clip.Contains(screen)) {
            return;
        }
        if (std::abs(glm::determinant(toScreen)) < 1e-12f) {
            return;  // scaled to nothing
        }
        glm::vec2 at(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
        if (local.Contains(at)) {
            hits.push_back(const_cast<Graphic*>(&g));
        }
    }
};

// Whether any of several points meets a raycast target: one walk instead of one per point.
struct AnyHitSink {
    std::span<const glm::vec2> points;
    bool hit = false;
    static constexpr bool kFrontFirst = false;
    bool Done() const { return hit; }
    bool ClippedAway(const Rect& clip) const {
        return std::none_of(points.begin(), points.end(),
                            [&clip](glm::vec2 p) { return clip.Contains(p); });
    }
    void Add(const Graphic& g, const glm::mat3& toScreen, const Rect& local, const Rect& clip,
             int /*canvasIndex*/) {
        if (!g.raycastTarget) {
            return;
        }
        if (std::abs(glm::determinant(toScreen)) < 1e-12f) {
            return;  // scaled to nothing
        }
        const glm::mat3 toLocal = glm::inverse(toScreen);
        for (const glm::vec2 p : points) {
            if (clip.Contains(p) && local.Contains(glm::vec2(toLocal * glm::vec3(p, 1.0f)))) {
                hit = true;
                return;
            }
        }
    }
};
// Walks front to back and stops at the first target under the point: the topmost one.
struct TopSink {
    glm::vec2 screen;
    Graphic* top = nullptr;
    static constexpr bool kFrontFirst = true;
    bool Done() const { return top != nullptr; }
    bool ClippedAway(const Rect& clip) const { return !clip.Contains(screen); }
    // An object's graphics come back to front, so a later hit on the same object is above.
    void Add(const Graphic& g, const glm::mat3& toScreen, const Rect& local, const Rect& clip,
             int /*canvasIndex*/) {
        if (!g.raycastTarget || !clip.Contains(screen) ||
            std::abs(glm::determinant(toScreen)) < 1e-12f) {
            return;
        }
        if (local.Contains(glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f)))) {
            top = const_cast<Graphic*>(&g);
        }
    }
};
}  // namespace

void UiTree::Collect(const Engine& engine, std::vector<UiDrawItem>& out) {
    out.clear();
    DrawSink sink{out};
    WalkAll(engine, sink);
}

void UiTree::Raycast(const Engine& engine, glm::vec2 screen, std::vector<Graphic*>& hits) {
    hits.clear();
    HitSink sink{screen, hits};
    WalkAll(engine, sink);
    std::reverse(hits.begin(), hits.end());  // topmost first
}

Graphic* UiTree::TopmostAt(const Engine& engine, glm::vec2 screen) {
    TopSink sink{screen};
    WalkAll(engine, sink);
    return sink.top;
}

bool UiTree::IsPointerOverUI(const Engine& engine, glm::vec2 screen) {
    std::vector<Graphic*> hits;
    HitSink sink{screen, hits, true};
    WalkAll(engine, sink);
    return !hits.empty();
}

bool UiTree::IsAnyPointOverUI(const Engine& engine, std::span<const glm::vec2> points) {
    AnyHitSink sink{points};
    if (!points.empty()) {
        WalkAll(engine, sink);
    }
    return sink.hit;
}

bool UiTree::IsPointerOverUI(const Engine& engine) {
    const Input& input = engine.input;
    glm::vec2 at = input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
    return IsPointerOverUI(engine, at);
}

}  // namespace eng
