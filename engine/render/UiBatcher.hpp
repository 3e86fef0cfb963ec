#pragma once
#include "engine/gfx/DrawList.hpp"
#include "engine/render/TextLayout.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace eng {

class FontAtlas;

// A vertex of the UI pass; every panel, icon and glyph is a quad of four.
struct UiVertex {
    glm::vec2 position;  // pixels, y down
    glm::vec2 atlasUv;
    glm::vec2 rectUv;  // 0..1 across the item's rect, y down (fills and shapes)
    uint32_t color;
    uint32_t outlineColor;
    glm::vec4 shape;  // panels: half size, radius, outline; glyphs: distance scale, -, -, outline
    glm::vec4 fill;   // mode, fill method, origin (+4 counter-clockwise), amount
    glm::vec4 clip;   // min x, min y, max x, max y
};
static_assert(sizeof(UiVertex) == 80, "UI vertex layout is read by the vertex shader");

// Quads in a row that one variant of the UI shader draws: the union of their features
// (ShaderLibrary::UiFeature).
struct UiRun {
    unsigned features;
    uint32_t firstQuad;
    uint32_t quads;
    float area;  // pixels covered by its quads, overlaps counted again
};

// Turns the UI half of a draw list into one vertex stream on the CPU (no GL calls): items in
// layer order, then in the order they were added, text laid out into glyph quads.
class UiBatcher {
public:
    explicit UiBatcher(const FontAtlas& atlas) : fonts(atlas), layout(atlas) {}

    // `screen`: the frame's size in pixels; quads and glyphs that reach no pixel of it (or of
    // their clip box) are left out, as a hidden offer parked beside the screen.
    void Build(const DrawList& list, glm::vec2 screen);

    std::vector<UiVertex> vertices;
    std::vector<UiRun> runs;
    // Pixel rows hidden under opaque panels as wide as the screen (a menu bar): rows above
    // `opaqueTop` and from `opaqueBottom` down show none of the world.
    int opaqueTop = 0;
    int opaqueBottom = 0;

private:
    struct Item {
        int layer;
        uint32_t order;
        bool isText;
        uint32_t index;
    };
    void AddQuad(const UiQuad& quad);
    void AddText(const UiText& text);
    // Whether a quad from `pos` of `size` covers no pixel centre that its clip box and the
    // screen both hold.
    bool Unseen(glm::vec2 pos, glm::vec2 size, glm::vec2 clipMin, glm::vec2 clipMax) const;
    // Widens the opaque rows by a quad's when it hides what lies under it edge to edge.
    void NoteCover(const UiQuad& quad);
    // Files the quads pushed since the last call with `common`'s features.
    void Note(const UiVertex& common);

    const FontAtlas& fonts;
    TextLayout layout;
    std::vector<Item> items;
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 screenSize{0.0f};
};

}  // namespace eng
