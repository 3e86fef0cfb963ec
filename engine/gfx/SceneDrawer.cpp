/*
 * Flattens the scene into one frame's DrawList. Meshes come from a recursive walk down the
 * transform tree, which multiplies matrices as it goes; UI graphics arrive already collected, and
 * each is turned into a quad or a label. UI input is y up and the draw list is y down, so the
 * helpers at the top flip it and convert canvas units to pixels. Draw empties the list first;
 * DrawMeshes and DrawUi only append, so calling them directly adds to what the list already holds.
 * The two member vectors are scratch space for DrawUi, which clears them on each call.
 */
#include "engine/gfx/SceneDrawer.hpp"

#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTree.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Screen box of an item's rect (pixels, y down) and the pixels per canvas unit along it.
struct ScreenBox {
    glm::vec2 pos;
    glm::vec2 size;
    float scale;
};

// Takes the bounding box of the four transformed corners, so a rotated rect yields the upright box
// around it. The highest y becomes the top edge: on a screen 1080 high, corners spanning y 100 to
// 300 give pos.y 780 and a height of 200.
ScreenBox ToScreen(const UiDrawItem& item, float screenHeight) {
    const glm::mat3& m = item.localToScreen;
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    const Rect& r = item.localRect;
    for (const glm::vec2 corner :
         {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)}) {
        const glm::vec2 p(m * glm::vec3(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The determinant is the area scale, so its root is the length scale: doubling both axes gives
    // 4, hence 2. The absolute value keeps a mirrored item from taking the root of a negative
    // number.
    const float scale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
    return {{lo.x, screenHeight - hi.y}, hi - lo, scale};
}

// Flipping y swaps the ends, so the clip's max.y produces clipMin.y. With a screen height of 1080,
// a clip from y 200 to 500 becomes 580 to 880.
void SetClip(const Rect& clip, float screenHeight, glm::vec2& clipMin, glm::vec2& clipMax) {
    constexpr float kFar = 1e9f;  // past any screen; keeps the sums below finite
    clipMin = {std::max(clip.min.x, -kFar), std::max(screenHeight - clip.max.y, -kFar)};
    clipMax = {std::min(clip.max.x, kFar), std::min(screenHeight - clip.min.y, kFar)};
}

// The draw list's origin numbering for a fill method (see UiFillMethod).
int OriginIndex(FillMethod method, FillOrigin origin) {
    switch (method) {
        case FillMethod::Horizontal:
            return origin == FillOrigin::Right ? 1 : 0;
        case FillMethod::Vertical:
            return origin == FillOrigin::Top ? 1 : 0;
        case FillMethod::Radial360:
            switch (origin) {
                case FillOrigin::Right:
                    return 1;
                case FillOrigin::Top:
                    return 2;
                case FillOrigin::Left:
                    return 3;
                // Bottom lands here, as does an origin that names no side of the circle.
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

UiFillMethod ToFill(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
            return UiFillMethod::Horizontal;
        case FillMethod::Vertical:
            return UiFillMethod::Vertical;
        case FillMethod::Radial360:
            return UiFillMethod::Radial360;
        default:
            return UiFillMethod::None;
    }
}

}  // namespace

void SceneDrawer::Draw(const Engine& engine, DrawList& list) {
    list.Clear();
    // Clear leaves the matrices, clear colour and light alone, so without a main camera the list
    // keeps those it already had.
    if (const Camera* camera = Camera::Main(engine)) {
        DrawCamera(*camera, list);
    }
    DrawMeshes(engine, list);
    DrawParticles(engine, list);
    DrawUi(engine,
           {static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)},
           list);
}

void SceneDrawer::DrawCamera(const Camera& camera, DrawList& list) {
    list.view = camera.ViewMatrix();
    list.projection = camera.ProjectionMatrix();
    list.clearColor = camera.backgroundColor;
    // The tints multiply fresh defaults, not the list's current light; otherwise a reused list
    // would be tinted again every frame and drift.
    const Lighting plain;
    list.light.sunColor = plain.sunColor * camera.sunTint;
    list.light.skyAmbient = plain.skyAmbient * camera.skyTint;
}

void SceneDrawer::DrawMeshes(const Engine& engine, DrawList& list) {
    const glm::mat4 identity(1.0f);
    for (const auto& object : engine.Objects()) {
        // Start from roots only: Walk reaches the children itself, and starting at a child would
        // draw it again without its parent's placement.
        if (object->transform.Parent() == nullptr) {
            Walk(object->transform, identity, list);
        }
    }
}

// World matrices are built top-down, one multiply per object, and inactive subtrees are skipped.
void SceneDrawer::Walk(const Transform& node, const glm::mat4& parentWorld, DrawList& list) {
    const GameObject& object = *node.gameObject;
    if (!object.ActiveSelf()) {
        return;
    }
    const glm::mat4 world = parentWorld * node.KeptLocalMatrix();
    object.ForEachComponent<const MeshRenderer>([&](const MeshRenderer* renderer) {
        // Only the component's own switch is tested, because the walk has already stopped at any
        // inactive object above.
        if (!renderer->Enabled() || !renderer->visible || !renderer->mesh ||
            renderer->mesh->Empty()) {
            return;
        }
        MeshDraw& draw = list.meshes.emplace_back();
        // A borrowed pointer: the renderer's shared_ptr must keep the mesh alive until the list
        // has been drawn.
        draw.mesh = renderer->mesh.get();
        draw.world = world;
        draw.tint = renderer->tint;
        draw.layer = renderer->layer;
        draw.castShadow = renderer->castShadow;
    });
    for (const Transform* child : node.Children()) {
        Walk(*child, world, list);
    }
}

void SceneDrawer::DrawParticles(const Engine& engine, DrawList& list) {
    ParticleEffect::GatherDraws(engine, ParticleEffect::kLayerWorld, list.particles);
}

void SceneDrawer::DrawUi(const Engine& engine, glm::vec2 screenSize, DrawList& list) {
    uiItems.clear();
    UiTree::Collect(engine, uiItems);
    int topLayer = 0;
    for (const UiDrawItem& item : uiItems) {
        // Counted for every item, even one that is neither image nor text. With canvas indices 0
        // and 2 the HUD particles go on layer 3; with no items, on layer 1.
        topLayer = std::max(topLayer, item.canvasIndex);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(*image, item, screenSize.y, list);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            AddText(*text, item, screenSize.y, list);
        }
    }
    // HUD particles live in screen pixels (y up) under their canvas.
    hudParticles.clear();
    ParticleEffect::GatherDraws(engine, ParticleEffect::kLayerHud, hudParticles);
    for (const ParticleDraw& p : hudParticles) {
        UiQuad& q = list.AddQuad(topLayer + 1);
        // Squash changes the width alone, and the quad stays centred on the particle. Size 20,
        // squash 0.5 at (100, 200) on a screen 720 high gives a 10 by 20 quad at (95, 510).
        const float width = p.size * p.squash;
        q.pos = {p.position.x - width * 0.5f, screenSize.y - p.position.y - p.size * 0.5f};
        q.size = {width, p.size};
        q.color = p.colour;
        if (p.round) {
            q.shape = UiShape::Circle;
        }
    }
}

void SceneDrawer::AddImage(const Image& image, const UiDrawItem& item, float screenHeight,
                           DrawList& list) {
    const ScreenBox box = ToScreen(item, screenHeight);
    // Tested before AddQuad, so a collapsed image leaves no blank quad in the list.
    if (box.size.x <= 0.0f || box.size.y <= 0.0f) {
        return;
    }
    UiQuad& q = list.AddQuad(item.canvasIndex);
    q.pos = box.pos;
    q.size = box.size;
    q.color = item.color;
    q.icon = image.sprite.icon;
    switch (image.shape) {
        case ImageShape::RoundedRect:
            q.shape = UiShape::RoundedRect;
            break;
        case ImageShape::Circle:
            q.shape = UiShape::Circle;
            break;
        default:
            q.shape = UiShape::Rect;
            break;
    }
    // Lengths set in canvas units become pixels: a radius of 12 at scale 1.5 is 18.
    q.radius = image.cornerRadius * box.scale;
    q.outlineWidth = image.outlineColor.a > 0.0f ? image.outlineWidth * box.scale : 0.0f;
    q.outlineColor = image.outlineColor;
    q.outlineColor.a *= item.color.a;  // a fading graphic fades its outline with it
    q.fill = ToFill(image.fillMethod);
    q.fillOrigin = OriginIndex(image.fillMethod, image.fillOrigin);
    q.fillClockwise = image.fillClockwise;
    q.fillAmount = image.FillAmount();
    SetClip(item.clip, screenHeight, q.clipMin, q.clipMax);
}

void SceneDrawer::AddText(const Text& text, const UiDrawItem& item, float screenHeight,
                          DrawList& list) {
    if (text.text.empty()) {
        return;
    }
    const ScreenBox box = ToScreen(item, screenHeight);
    UiText& t = list.AddText(item.canvasIndex);
    t.text = text.text;
    t.pos = box.pos;
    t.size = box.size;
    t.fontSize = text.fontSize * box.scale;
    t.color = item.color;
    t.outlineWidth = text.outlineColor.a > 0.0f ? text.outlineWidth * box.scale : 0.0f;
    t.outlineColor = text.outlineColor;
    t.outlineColor.a *= item.color.a;
    // Snaps a fraction to three choices; exactly 0.25 or 0.75 still counts as centred.
    const float h = text.HorizontalAlign();
    t.align =
        h < 0.25f ? UiTextAlign::Left : (h > 0.75f ? UiTextAlign::Right : UiTextAlign::Center);
    // Runs upwards, unlike the list's y, so the high values mean top.
    const float v = text.VerticalAlign();
    t.valign =
        v > 0.75f ? UiTextVAlign::Top : (v < 0.25f ? UiTextVAlign::Bottom : UiTextVAlign::Middle);
    t.wrap = text.wrap;
    t.lineSpacing = text.lineSpacing;
    SetClip(item.clip, screenHeight, t.clipMin, t.clipMax);
}

}  // namespace eng
