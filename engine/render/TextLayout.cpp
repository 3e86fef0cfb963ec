/*
 * Breaks text into lines and works out either where each glyph goes or how large the block is.
 * Layout and Measure both decode into `codepoints`, let BreakLines fill `lines` with index ranges
 * and widths at the font's base size, and scale the results to the wanted size. Each call
 * overwrites those two members, so one object handles one text at a time.
 */
#include "engine/render/TextLayout.hpp"

#include "engine/gfx/Utf8.hpp"

#include <cmath>
#include <cstdint>

namespace eng {

// Kerning counts only between pairs inside the range, so the character after a line break has no
// effect. A missing glyph adds no advance.
float TextLayout::Width(size_t begin, size_t end) const {
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        const Glyph* g = fonts.Find(codepoints[i]);
        w += g ? g->advance : 0.0f;
        if (i + 1 < end) {
            w += fonts.Kerning(codepoints[i], codepoints[i + 1]);
        }
    }
    return w;
}

// maxWidth is in base-size pixels; a word longer than the line stays whole on its own line.
void TextLayout::BreakLines(float maxWidth, bool wrap) {
    lines.clear();
    size_t start = 0;
    const size_t n = codepoints.size();
    // The `<=` gives a final newline its empty line, and gives empty text one line, so
    // `lines.size() - 1` cannot wrap below zero.
    while (start <= n) {
        size_t end = start;
        while (end < n && codepoints[end] != '\n') {
            ++end;
        }
        size_t lineStart = start;
        if (wrap) {
            size_t lastSpace = SIZE_MAX;
            for (size_t i = start; i < end; ++i) {
                if (codepoints[i] == ' ') {
                    lastSpace = i;
                }
                // With characters 10 wide and a limit of 50, "aa bb cc" overflows at its second
                // space, giving "aa bb" and "cc". The space at the break is dropped.
                if (lastSpace != SIZE_MAX && lastSpace > lineStart &&
                    Width(lineStart, i + 1) > maxWidth) {
                    lines.push_back({lineStart, lastSpace, Width(lineStart, lastSpace)});
                    lineStart = lastSpace + 1;
                    lastSpace = SIZE_MAX;
                }
            }
        }
        lines.push_back({lineStart, end, Width(lineStart, end)});
        start = end + 1;
    }
}

// Appends to `out` and leaves what is already there.
void TextLayout::Layout(const UiText& text, std::vector<PlacedGlyph>& out) {
    codepoints = Utf8::Decode(text.text);
    if (codepoints.empty() || text.fontSize <= 0.0f) {
        return;
    }
    const float scale = fonts.ScaleFor(text.fontSize);
    BreakLines(text.size.x / scale, text.wrap);
    const float lineHeight = fonts.LineHeight() * scale * text.lineSpacing;
    // Three lines take two line heights plus one ascent-to-descent span, so line spacing adds
    // nothing below the last line.
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight +
                              (fonts.Ascent() - fonts.Descent()) * scale;
    float top = text.pos.y;
    if (text.valign == UiTextVAlign::Middle) {
        top += (text.size.y - blockHeight) * 0.5f;
    } else if (text.valign == UiTextVAlign::Bottom) {
        top += text.size.y - blockHeight;
    }
    float baseline = top + fonts.Ascent() * scale;
    for (const Line& line : lines) {
        float x = text.pos.x;
        const float w = line.width * scale;
        if (text.align == UiTextAlign::Center) {
            x += (text.size.x - w) * 0.5f;
        } else if (text.align == UiTextAlign::Right) {
            x += text.size.x - w;
        }
        // Only the line's start is rounded to a whole pixel; advances stay fractional, so rounding
        // errors do not add up.
        float penX = std::round(x);
        const float penY = std::round(baseline);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph* g = fonts.Find(codepoints[i]);
            if (g == nullptr) {
                continue;
            }
            // A glyph without a picture places no quad but still moves the pen.
            if (g->hasBitmap) {
                out.push_back({{penX + g->offset.x * scale, penY + g->offset.y * scale},
                               g->size * scale,
                               g->uv0,
                               g->uv1});
            }
            penX += g->advance * scale;
            if (i + 1 < line.end) {
                penX += fonts.Kerning(codepoints[i], codepoints[i + 1]) * scale;
            }
        }
        baseline += lineHeight;
    }
}

glm::vec2 TextLayout::Measure(std::string_view text, float fontSize, float lineSpacing) {
    codepoints = Utf8::Decode(text);
    const float scale = fonts.ScaleFor(fontSize);
    // Without wrapping the zero width is never looked at, and lines end at newlines only.
    BreakLines(0.0f, false);
    float widest = 0.0f;
    for (const Line& line : lines) {
        widest = line.width > widest ? line.width : widest;
    }
    const float lineHeight = fonts.LineHeight() * lineSpacing;
    const float height =
        static_cast<float>(lines.size() - 1) * lineHeight + fonts.Ascent() - fonts.Descent();
    return glm::vec2(widest, height) * scale;
}

}  // namespace eng
