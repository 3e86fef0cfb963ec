#pragma once
#include "engine/render/DistanceField.hpp"

#include <glm/vec2.hpp>

#include <vector>

struct stbtt_fontinfo;

namespace eng {

// A glyph's outline from its font, curves flattened into straight edges close enough that the
// distance field they give differs from the curves' by far less than a stored step.
class GlyphOutline {
public:
    // Largest gap, in pixels, between a curve and the edges standing in for it.
    static constexpr float kTolerance = 0.02f;

    // The edges of glyph `glyph` scaled by `scale` into pixels, y down, with `origin` (the
    // bitmap's top-left corner in the same pixels, as stb_truetype's boxes give it) at 0,0.
    // Every contour is closed.
    static std::vector<EdgeSegment> Edges(const stbtt_fontinfo& font, int glyph, float scale,
                                          glm::vec2 origin);
};

}  // namespace eng
