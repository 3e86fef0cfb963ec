// The glyph distance field on the CPU: exact distances and inside/outside on small outlines, and
// agreement with stb_truetype's analytic field on the game's own glyphs.
#include "engine/gfx/Icons.hpp"
#include "engine/render/DistanceField.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/GlyphOutline.hpp"

#include <stb_truetype.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr float kEdge = 128.0f;
constexpr float kPerPixel = 16.0f;

// A closed polygon through `points`, in order.
void AddPolygon(std::vector<eng::EdgeSegment>& out, const std::vector<glm::vec2>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        out.push_back({points[i], points[(i + 1) % points.size()]});
    }
}

// The byte the field should hold for a signed distance (inside positive).
int Expected(float distance) {
    return static_cast<int>(std::fmin(std::fmax(kEdge + kPerPixel * distance, 0.0f), 255.0f));
}

struct Probe {
    const char* what;
    int x;
    int y;
    float distance;  // from the pixel centre, inside positive
};

// A 20 x 20 square from (10, 10) to (30, 30) in a 40 x 40 field.
TEST(DistanceFieldTest, SquareHoldsTheDistanceToItsNearestEdgeOrCorner) {
    std::vector<eng::EdgeSegment> square;
    AddPolygon(square, {{10, 10}, {30, 10}, {30, 30}, {10, 30}});
    std::vector<uint8_t> field;
    eng::DistanceField::Compute(square, 40, 40, kEdge, kPerPixel, field);
    ASSERT_EQ(field.size(), 1600u);
    const Probe probes[] = {
        {"just inside the left edge", 10, 20, 0.5f},
        {"just outside the left edge", 9, 20, -0.5f},
        {"three pixels in from the top", 20, 12, 2.5f},
        {"deep inside, past what a byte holds", 20, 20, 9.5f},
        {"two pixels right of the right edge", 31, 15, -1.5f},
        {"off the corner, to the corner point", 7, 7, -std::sqrt(2.0f) * 2.5f},
        {"far outside", 0, 0, -14.0f},
    };
    for (const Probe& p : probes) {
        EXPECT_NEAR(field[static_cast<size_t>(p.y * 40 + p.x)], Expected(p.distance), 1) << p.what;
    }
}

// Non-zero winding: a hole wound the other way is outside, an overlap wound the same way is in.
TEST(DistanceFieldTest, WindingDecidesWhatIsInside) {
    std::vector<eng::EdgeSegment> ring;
    AddPolygon(ring, {{4, 4}, {36, 4}, {36, 36}, {4, 36}});
    AddPolygon(ring, {{14, 14}, {14, 26}, {26, 26}, {26, 14}});  // reversed: a hole
    std::vector<eng::EdgeSegment> overlap;
    AddPolygon(overlap, {{4, 4}, {24, 4}, {24, 24}, {4, 24}});
    AddPolygon(overlap, {{16, 16}, {36, 16}, {36, 36}, {16, 36}});
    std::vector<uint8_t> field;

    eng::DistanceField::Compute(ring, 40, 40, kEdge, kPerPixel, field);
    EXPECT_LT(field[20 * 40 + 20], kEdge) << "hole centre";
    EXPECT_GT(field[8 * 40 + 8], kEdge) << "ring body";

    eng::DistanceField::Compute(overlap, 40, 40, kEdge, kPerPixel, field);
    EXPECT_GT(field[20 * 40 + 20], kEdge) << "where the squares overlap";
    EXPECT_LT(field[30 * 40 + 8], kEdge) << "outside both";
}

std::vector<unsigned char> ReadFont(const std::string& name) {
    std::ifstream in(std::string(QF_ASSET_DIR) + "/fonts/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Curves flattened to straight edges must not move the field by more than one stored step from
// the exact distance to the curves (stb_truetype's own, slow, analytic field).
TEST(DistanceFieldTest, GlyphFieldsMatchTheAnalyticFieldOfTheirCurves) {
    struct FontCase {
        const char* file;
        std::vector<uint32_t> codepoints;
    };
    const FontCase fonts[] = {
        {"QfRounded-Bold.ttf", {'Q', 'a', 'g', 'y', '$', '%', '8', '@'}},
        {"QfIcons.ttf", {eng::Icon::kMoney, eng::Icon::kPointer, eng::Icon::kVolumeOff}},
    };
    for (const FontCase& font : fonts) {
        const std::vector<unsigned char> data = ReadFont(font.file);
        stbtt_fontinfo info;
        ASSERT_FALSE(data.empty()) << font.file;
        ASSERT_NE(stbtt_InitFont(&info, data.data(), 0), 0) << font.file;
        const float scale = stbtt_ScaleForPixelHeight(&info, eng::FontAtlas::kBaseSize);
        for (uint32_t cp : font.codepoints) {
            const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
            ASSERT_NE(glyph, 0) << std::hex << cp;
            int w = 0;
            int h = 0;
            int x0 = 0;
            int y0 = 0;
            unsigned char* exact = stbtt_GetGlyphSDF(&info, scale, glyph, eng::FontAtlas::kPadding,
                                                     128, kPerPixel, &w, &h, &x0, &y0);
            ASSERT_NE(exact, nullptr);
            std::vector<uint8_t> field;
            eng::DistanceField::Compute(
                eng::GlyphOutline::Edges(info, glyph, scale,
                                         {static_cast<float>(x0), static_cast<float>(y0)}),
                w, h, kEdge, kPerPixel, field);
            int worst = 0;
            for (int i = 0; i < w * h; ++i) {
                worst = std::max(worst, std::abs(static_cast<int>(field[static_cast<size_t>(i)]) -
                                                 static_cast<int>(exact[i])));
            }
            stbtt_FreeSDF(exact, nullptr);
            EXPECT_LE(worst, 1) << font.file << " U+" << std::hex << cp;
        }
    }
}

}  // namespace
