#pragma once
#include "engine/anim/ParticleDraw.hpp"
#include "engine/gfx/Mesh.hpp"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class UiShape : uint8_t { Rect, RoundedRect, Circle };
// How an image is cut by its fill amount. Origins: horizontal 0 left, 1 right; vertical
// 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
enum class UiFillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
enum class UiTextAlign : uint8_t { Left, Center, Right };
enum class UiTextVAlign : uint8_t { Top, Middle, Bottom };

// Sun and ambient light of the world pass.
struct Lighting {
    // The direction the sunlight travels (towards the ground).
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.45f, -1.0f, -0.3f));
    glm::vec3 sunColor{0.46f, 0.45f, 0.42f};
    // Ambient from above and from below, blended by how much a face looks up.
    glm::vec3 skyAmbient{0.66f, 0.68f, 0.72f};
    glm::vec3 groundAmbient{0.50f, 0.49f, 0.48f};
    // How much sun reaches faces turned from it (0: none, plain Lambert); softens the contrast
    // between a model's sides, as bright toy-like scenes want.
    float sunWrap = 0.3f;
    // Darkness of the soft round shadows under meshes that cast them (0 turns them off).
    float shadowStrength = 0.4f;
};

// One mesh at a world transform; the mesh must outlive the frame it is drawn in.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    glm::mat4 world{1.0f};
    glm::vec4 tint{1.0f};
    int layer = 0;
    bool castShadow = false;
};

// A rectangle of the UI pass in pixels (origin top left, y down): a plain, rounded or round
// panel with an optional outline, or an icon of the icon font; cut by its fill amount.
struct UiQuad {
    glm::vec2 pos{0.0f};  // top-left corner
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
    UiShape shape = UiShape::Rect;
    float radius = 0.0f;  // corner radius of a rounded rect, pixels
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    UiFillMethod fill = UiFillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    // A code point of the icon font, drawn to fit the rect instead of the shape (0: none).
    uint32_t icon = 0;
    // Pixels outside this box are not drawn (scroll views).
    glm::vec2 clipMin{-1e9f};
    glm::vec2 clipMax{1e9f};
    int layer = 0;
    uint32_t order = 0;  // set by DrawList::AddQuad: the draw order within a layer
};

// A text label of the UI pass, laid out by the renderer inside its rect (pixels, y down).
// Code points of the icon font may appear inline.
struct UiText {
    std::string text;  // UTF-8
    glm::vec2 pos{0.0f};
    glm::vec2 size{0.0f};
    float fontSize = 32.0f;  // line height in pixels: baseline to baseline at line spacing 1
    glm::vec4 color{1.0f};
    float outlineWidth = 0.0f;  // pixels
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    UiTextAlign align = UiTextAlign::Left;
    UiTextVAlign valign = UiTextVAlign::Middle;
    bool wrap = false;  // break lines at spaces to fit the width
    float lineSpacing = 1.0f;
    glm::vec2 clipMin{-1e9f};
    glm::vec2 clipMax{1e9f};
    int layer = 0;
    uint32_t order = 0;
};

// Everything one frame draws, built on the CPU (by SceneDrawer or by hand) and handed to the
// renderer: the camera, the light, meshes, particles, then the UI over the world.
struct DrawList {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.35f, 0.70f, 0.90f, 1.0f};
    Lighting light;

    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;  // world particles, camera-facing squares
    std::vector<UiQuad> uiQuads;
    std::vector<UiText> uiTexts;

    // Empties the lists, keeping their memory for the next frame.
    void Clear() {
        meshes.clear();
        particles.clear();
        uiQuads.clear();
        uiTexts.clear();
        nextOrder = 0;
    }
    // UI items draw in layer order, and within a layer in the order they were added. The
    // reference is good until the next item of the same kind is added.
    UiQuad& AddQuad(int layer = 0) {
        UiQuad& q = uiQuads.emplace_back();
        q.layer = layer;
        q.order = nextOrder++;
        return q;
    }
    UiText& AddText(int layer = 0) {
        UiText& t = uiTexts.emplace_back();
        t.layer = layer;
        t.order = nextOrder++;
        return t;
    }

private:
    uint32_t nextOrder = 0;
};

}  // namespace eng
