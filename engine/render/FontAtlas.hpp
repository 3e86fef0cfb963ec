#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// One baked glyph: metrics at the atlas's base size and its place in the atlas.
struct Glyph {
    float advance = 0.0f;
    glm::vec2 offset{0.0f};  // top-left of the bitmap from the pen on the baseline, y down
    glm::vec2 size{0.0f};    // bitmap size in pixels, padding included
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{0.0f};
    bool hasBitmap = false;  // false for spaces
};

// A single-channel signed-distance atlas of every glyph in the text font and the icon font,
// baked at start from the outlines stb_truetype reads, at one base size, and scaled freely when
// drawn. Text and icons share a baseline: both fonts are scaled to the same ascent-to-descent
// height.
class FontAtlas {
public:
    // Glyph height (ascent to descent) the atlas is baked at.
    static constexpr float kBaseSize = 48.0f;
    // Distance, in base-size pixels, that the field reaches outside a glyph's edge.
    static constexpr int kPadding = 8;

    // Reads both font files and bakes the atlas; a file that is missing or not a font is an
    // error naming it.
    bool Load(const std::string& textFontPath, const std::string& iconFontPath, std::string& error);

    // The glyph of a code point: the text font's, else the icon font's, else the text font's
    // '?'; null only before Load.
    const Glyph* Find(uint32_t codepoint) const;
    bool Has(uint32_t codepoint) const { return glyphs.count(codepoint) != 0; }
    // Extra advance between two code points of the text font (usually negative or zero).
    float Kerning(uint32_t left, uint32_t right) const;
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }  // negative: below the baseline
    float LineGap() const { return lineGap; }
    // Baseline to baseline at the base size.
    float LineHeight() const { return ascent - descent + lineGap; }
    // Base-size pixels to screen pixels for text whose line height is `fontSize` pixels.
    float ScaleFor(float fontSize) const { return fontSize / LineHeight(); }
    size_t GlyphCount() const { return glyphs.size(); }

    int Width() const { return width; }
    int Height() const { return height; }
    // Row-major, top row first, one byte a pixel.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // The stored value of a glyph's edge, in 0..1.
    static float EdgeValue() { return 128.0f / 255.0f; }
    // Base-size pixels of distance per unit of stored value.
    static float DistanceRange() { return 255.0f * kPadding / 128.0f; }

private:
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::unordered_map<uint64_t, float> kerning;
    uint32_t fallback = '?';
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace eng
