/*
 * Builds one single-channel texture of glyph distance fields from a text font and an icon font,
 * and answers glyph and kerning lookups from the maps filled on the way. Load opens both fonts,
 * bakes a bitmap for each glyph with ink, collects the text font's kerning, packs the bitmaps onto
 * shelves and then copies them into the pixels, where the texture coordinates become known.
 * Metrics are scaled to kBaseSize once, so the lookups do no font work and the font files can be
 * dropped when Load returns.
 */
#include "engine/render/FontAtlas.hpp"

#include "engine/render/DistanceField.hpp"
#include "engine/render/GlyphOutline.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

constexpr int kAtlasWidth = 1024;

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable, so the font parser is handed at least one byte.
    return !out.empty();
}

// The opened info points into data instead of copying it, so data must outlive info and stay
// unchanged while info is used.
bool OpenFont(const std::string& path, std::vector<unsigned char>& data, stbtt_fontinfo& info,
              std::string& error) {
    if (!ReadFile(path, data)) {
        error = "cannot read font file " + path;
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, data.data(), offset) == 0) {
        error = "not a TrueType font: " + path;
        return false;
    }
    return true;
}

// A glyph's distance bitmap before packing.
struct Baked {
    uint32_t codepoint;
    int index = 0;  // the glyph's index in its font
    Glyph glyph;
    int w = 0;
    int h = 0;
    std::vector<uint8_t> bitmap;
};

void BakeFont(const stbtt_fontinfo& info, uint32_t first, uint32_t last, std::vector<Baked>& out,
              const std::unordered_map<uint32_t, bool>& skip) {
    const float scale = stbtt_ScaleForPixelHeight(&info, FontAtlas::kBaseSize);
    for (uint32_t cp = first; cp <= last; ++cp) {
        if (skip.count(cp) != 0) {
            continue;
        }
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 is the font's missing-glyph box. Skipping it leaves the code point out of the
        // map, so Find turns to the fallback.
        if (index == 0) {
            continue;
        }
        Baked b;
        b.codepoint = cp;
        b.index = index;
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        b.glyph.advance = static_cast<float>(advance) * scale;
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        // A glyph without ink, such as a space, keeps its advance but gets no bitmap, and packing
        // passes over it.
        if (x1 > x0 && y1 > y0) {
            // The ink's box grown by the padding the field reaches out to.
            x0 -= FontAtlas::kPadding;
            y0 -= FontAtlas::kPadding;
            // x0 has already moved left, so one more padding covers the right side: ink from 3 to
            // 10 with a padding of 4 gives x0 = -1 and w = 10 + 1 + 4 = 15, which is 7 + 2 * 4.
            b.w = x1 - x0 + FontAtlas::kPadding;
            b.h = y1 - y0 + FontAtlas::kPadding;
            const std::vector<EdgeSegment> edges = GlyphOutline::Edges(
                info, index, scale, {static_cast<float>(x0), static_cast<float>(y0)});
            // The outline sits at 128 and the value falls to 0 at kPadding pixels outside it, just
            // where the box ends; half that distance outside gives 64. Inside, it rises at the
            // same rate and is clamped at 255.
            DistanceField::Compute(edges, b.w, b.h, 128.0f, 128.0f / FontAtlas::kPadding, b.bitmap);
            b.glyph.hasBitmap = true;
            // The offset runs from the pen position on the baseline to the padded box's top left
            // corner. Here y grows downward, so it is negative for a box that starts above the
            // baseline, while the font's ascent is measured upward.
            b.glyph.offset = {static_cast<float>(x0), static_cast<float>(y0)};
            b.glyph.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
        }
        out.push_back(std::move(b));
    }
}

}  // namespace

bool FontAtlas::Load(const std::string& textFontPath, const std::string& iconFontPath,
                     std::string& error) {
    std::vector<unsigned char> textData;
    std::vector<unsigned char> iconData;
    stbtt_fontinfo text;
    stbtt_fontinfo icons;
    if (!OpenFont(textFontPath, textData, text, error) ||
        !OpenFont(iconFontPath, iconData, icons, error)) {
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&text, kBaseSize);
    int asc = 0;
    int desc = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&text, &asc, &desc, &gap);
    ascent = static_cast<float>(asc) * scale;
    descent = static_cast<float>(desc) * scale;
    lineGap = static_cast<float>(gap) * scale;

    // Every code point the subset fonts hold: the text font's below the private use area, the
    // icon font's inside it.
    std::vector<Baked> baked;
    BakeFont(text, 0x20, 0xDFFF, baked, {});
    // The text font's glyphs are the first textCount entries. The kerning loop relies on this,
    // because a glyph index means something only in its own font.
    const size_t textCount = baked.size();
    std::unordered_map<uint32_t, bool> taken;
    for (const Baked& b : baked) {
        taken[b.codepoint] = true;
    }
    BakeFont(icons, 0xE000, 0xF8FF, baked, taken);
    if (textCount == 0 || std::none_of(baked.begin(), baked.end(),
                                       [](const Baked& b) { return b.codepoint == '?'; })) {
        error = "font has no printable ASCII glyphs: " + textFontPath;
        return false;
    }

    for (size_t i = 0; i < textCount; ++i) {
        for (size_t j = 0; j < textCount; ++j) {
            const int k = stbtt_GetGlyphKernAdvance(&text, baked[i].index, baked[j].index);
            if (k != 0) {
                // The left code point fills the high 32 bits and the right one the low 32, so "AV"
                // is 0x0000004100000056 and differs from "VA". Zero pairs are not stored; Kerning
                // reads a missing key as zero.
                kerning[(static_cast<uint64_t>(baked[i].codepoint) << 32) | baked[j].codepoint] =
                    static_cast<float>(k) * scale;
            }
        }
    }

    // Shelf packing, tallest first, with a pixel of space between glyphs.
    std::vector<size_t> order(baked.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Indices are sorted instead of the glyphs, so baked[i] and place[i] keep matching. The stable
    // sort leaves glyphs of equal height in baking order, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return baked[a].h > baked[b].h; });
    std::vector<glm::ivec2> place(baked.size(), glm::ivec2(0));
    int x = 1;
    int y = 1;
    int shelf = 0;
    for (size_t i : order) {
        const Baked& b = baked[i];
        if (b.bitmap.empty()) {
            continue;
        }
        // At x = 1000 a glyph 30 wide would need 1031 columns, so it opens a new shelf below. The
        // first glyph on a shelf is its tallest, so later ones cannot reach into the next shelf.
        if (x + b.w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        place[i] = {x, y};
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    width = kAtlasWidth;
    height = 1;
    // The height doubles until it holds the last shelf and its spacing row: y = 300 with a shelf
    // of 40 needs 341 rows and gets 512.
    while (height < y + shelf + 1) {
        height *= 2;
    }
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    glyphs.clear();
    for (size_t i = 0; i < baked.size(); ++i) {
        Baked& b = baked[i];
        Glyph g = b.glyph;
        if (!b.bitmap.empty()) {
            for (int row = 0; row < b.h; ++row) {
                std::memcpy(&pixels[static_cast<size_t>(place[i].y + row) * width + place[i].x],
                            &b.bitmap[static_cast<size_t>(row) * b.w], static_cast<size_t>(b.w));
            }
            // The coordinates span the padded box without the spacing pixel: a box 15 wide at x =
            // 1 runs from 1/1024 to 16/1024. They need the final height, so they are set after
            // packing.
            g.uv0 = {static_cast<float>(place[i].x) / width,
                     static_cast<float>(place[i].y) / height};
            g.uv1 = {static_cast<float>(place[i].x + b.w) / width,
                     static_cast<float>(place[i].y + b.h) / height};
        }
        glyphs[b.codepoint] = g;
    }
    return true;
}

const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it == glyphs.end()) {
        it = glyphs.find(fallback);
    }
    // Null means that the fallback is missing too. The pointer leads into the map, so it must not
    // be kept across another Load.
    return it == glyphs.end() ? nullptr : &it->second;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    if (kerning.empty()) {
        return 0.0f;
    }
    auto it = kerning.find((static_cast<uint64_t>(left) << 32) | right);
    return it == kerning.end() ? 0.0f : it->second;
}

}  // namespace eng
