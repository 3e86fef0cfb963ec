#pragma once
#include "engine/gfx/DrawList.hpp"
#include "engine/render/FontAtlas.hpp"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace eng {

// One glyph placed on the screen (pixels, y down).
struct PlacedGlyph {
    glm::vec2 pos;
    glm::vec2 size;
    glm::vec2 uv0;
    glm::vec2 uv1;
};

// Lays text out with a FontAtlas's metrics: lines broken at newlines (and at spaces when
// wrapping), kerned, aligned inside a rect, the pen snapped to whole pixels.
class TextLayout {
public:
    explicit TextLayout(const FontAtlas& atlas) : fonts(atlas) {}

    // Appends the glyphs of `text` to `out`.
    void Layout(const UiText& text, std::vector<PlacedGlyph>& out);
    // Width and height the text takes at a font size, without wrapping.
    glm::vec2 Measure(std::string_view text, float fontSize, float lineSpacing = 1.0f);

private:
    struct Line {
        size_t begin;
        size_t end;
        float width;  // base-size pixels
    };
    void BreakLines(float maxWidth, bool wrap);
    float Width(size_t begin, size_t end) const;

    const FontAtlas& fonts;
    std::vector<uint32_t> codepoints;
    std::vector<Line> lines;
};

}  // namespace eng
